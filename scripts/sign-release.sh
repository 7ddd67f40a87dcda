#!/usr/bin/env bash
# Signs files for the maker's site with the release key: each FILE gets FILE.minisig beside
# it, which the program asks for with every rate table, version file and installer it
# downloads. minisign asks for the secret key's password once for all the files (a key
# made with -W has none).
#
# Usage: scripts/sign-release.sh KEYFILE FILE...
#   KEYFILE  the secret key made by "minisign -G -s KEYFILE -p PUBFILE"
#   FILE     the files to publish: taux/*.txt, version/version.txt, the installer
set -euo pipefail

usage() {
  echo "Usage: $(basename "$0") KEYFILE FILE..." >&2
  echo "Signs each FILE with the minisign secret key KEYFILE into FILE.minisig." >&2
}

if [ "${1:-}" = "-h" ] || [ "${1:-}" = "--help" ]; then
  usage
  exit 0
fi
if [ $# -lt 2 ]; then
  usage
  exit 2
fi
key=$1
shift

if ! command -v minisign >/dev/null; then
  echo "minisign is not installed (Debian: apt install minisign)." >&2
  exit 1
fi
if [ ! -f "$key" ] || [ ! -r "$key" ]; then
  echo "Secret key not readable: $key" >&2
  exit 1
fi
for file in "$@"; do
  if [ ! -f "$file" ] || [ ! -r "$file" ]; then
    echo "File to sign not readable: $file" >&2
    exit 1
  fi
done

# A signature left from an earlier release must not be published beside a new file when
# signing stops half way.
for file in "$@"; do
  rm -f -- "$file.minisig"
done
if ! minisign -S -s "$key" -m "$@"; then
  echo "Signing failed: no file of this run may be published." >&2
  for file in "$@"; do
    rm -f -- "$file.minisig"
  done
  exit 1
fi
for file in "$@"; do
  if [ ! -s "$file.minisig" ]; then
    echo "No signature was written for $file." >&2
    exit 1
  fi
  echo "Signed: $file.minisig"
done

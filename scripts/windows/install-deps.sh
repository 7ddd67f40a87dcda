#!/usr/bin/env bash
# Debian 12 packages for cross-building Moratix for Windows x64 and testing it under Wine.
# The posix-threaded mingw compilers are needed: std::thread and std::mutex are missing
# from the win32-threaded ones.
set -euo pipefail

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# Qt, SQLite, libxlsxwriter and libsodium are cross-built from Debian's own sources, so apt needs a
# deb-src entry for the same mirror the machine already uses. It gets its own file so that
# the machine's sources stay as they were.
src_file=/etc/apt/sources.list.d/moratix-deb-src.sources
if [ ! -f "$src_file" ]; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$src_file" >/dev/null
  else
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      | $SUDO tee /etc/apt/sources.list.d/moratix-deb-src.list >/dev/null
  fi
fi

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev mingw-w64-tools libz-mingw-w64-dev
  gcc libc6-dev cmake ninja-build make pkg-config nsis zip unzip librsvg2-bin icoutils xz-utils tcl dpkg-dev
  autoconf automake libtool
  qt6-base-dev qt6-base-dev-tools
  wine wine64 fonts-wine xvfb x11-apps x11-utils xdotool fonts-dejavu-core netpbm poppler-utils
)
# Every run of the packaging goes through here: skip apt when nothing is missing. A package
# this system has never heard of makes dpkg-query fail, so each is asked alone.
missing=0
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing=1
done
if [ "$missing" -eq 0 ] && [ -n "$(ls /var/lib/apt/lists/*_Sources* 2>/dev/null)" ]; then
  exit 0
fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${packages[@]}"

#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and computes the shipped example case
# with the installed moratix-calc, which must find its shipped files beside itself.
# Usage: test_install.sh CMAKE BUILD_DIR
set -euo pipefail
cmake_bin=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

"$cmake_bin" --install "$build_dir" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/moratix bin/moratix-calc \
         share/moratix/FrancePart.txt share/moratix/FrancePro.txt share/moratix/FranceBCE.txt \
         share/moratix/FranceBdF.txt share/moratix/Taux1Belgique.txt \
         share/moratix/InfosPlus.txt share/moratix/InfosPlus2.txt \
         share/moratix/examples/Exemple.dos \
         share/applications/moratix.desktop \
         share/icons/hicolor/scalable/apps/moratix.svg; do
  [ -e "$prefix/$f" ] || fail "$f not installed"
done
[ -x "$prefix/bin/moratix" ] || fail "bin/moratix not executable"
grep -qx 'Exec=moratix' "$prefix/share/applications/moratix.desktop" || fail "desktop entry Exec"
grep -qx 'Icon=moratix' "$prefix/share/applications/moratix.desktop" || fail "desktop entry Icon"

# An empty data folder: the table must come from the installed share folder. The settings
# are empty too, read as the window's first run: capitalisation on the anniversaries of the
# application date.
mkdir -p "$work/home" "$work/data"
out=$(HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" MORATIX_DATA_DIR="$work/data" \
      QT_QPA_PLATFORM=offscreen \
      "$prefix/bin/moratix-calc" --format text --today 31/12/2024 \
      "$prefix/share/moratix/examples/Exemple.dos") || fail "moratix-calc exit status $?"
grep -q '^Total des intérêts : 3 773,82$' <<<"$out" || { echo "$out"; fail "total"; }
grep -q '^Solde : 15 623,82$' <<<"$out" || { echo "$out"; fail "balance"; }
echo "installed prefix OK"

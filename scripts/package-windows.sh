#!/usr/bin/env bash
# Builds Moratix for Windows x64 on Debian 12 and packs it into dist/:
#   Moratix-<version>-windows-x64.zip   the portable folder
#   Moratix-<version>-setup.exe         the installer (Program Files, Start menu, uninstaller)
# The first run cross-builds Qt (half an hour or more on 2 cores); later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
win="$root/scripts/windows"
triplet=x86_64-w64-mingw32

bash "$win/install-deps.sh"
# The dependencies' build shows its progress in the log (Qt alone runs for half an hour).
nice -n 15 bash "$win/build-deps.sh"
prefix=$(bash "$win/build-deps.sh" --prefix)
nice -n 15 bash "$win/build.sh"

version=$(sed -n 's/^project(Moratix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="Moratix-$version"
dist="$root/dist"
stage="$dist/stage/$name"
rm -rf "$dist/stage"
mkdir -p "$stage"

# The same tree as the Linux installation: bin/ and share/moratix/, which the programs find
# as <bin>/../share/moratix. The desktop entry and the SVG icon mean nothing on Windows.
cmake --install "$root/build-windows" --prefix "$stage" >/dev/null
rm -rf "$stage/share/applications" "$stage/share/icons"

# Qt's plugins beside the programs, found through qt.conf.
qtplugins="$prefix/qt/plugins"
mkdir -p "$stage/bin/plugins/platforms" "$stage/bin/plugins/sqldrivers"
cp "$qtplugins/platforms/qwindows.dll" "$stage/bin/plugins/platforms/"
cp "$qtplugins/sqldrivers/qsqlite.dll" "$stage/bin/plugins/sqldrivers/"
# Network finds Windows' own TLS (for the rate downloads) through the tls plugins.
for d in styles imageformats tls; do
  if [ -d "$qtplugins/$d" ]; then cp -r "$qtplugins/$d" "$stage/bin/plugins/"; fi
done
printf '[Paths]\nPrefix=.\nPlugins=plugins\n' > "$stage/bin/qt.conf"

# No windeployqt for this target: follow each binary's imports through Qt's DLLs and the
# mingw runtime until nothing new turns up. Windows' own DLLs are found in none of them.
search=("$prefix/qt/bin" /usr/lib/gcc/$triplet/12-posix /usr/$triplet/lib)
imports() { $triplet-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
queue=$(find "$stage/bin" -name '*.exe' -o -name '*.dll')
while [ -n "$queue" ]; do
  next=""
  for f in $queue; do
    for dll in $(imports "$f"); do
      [ -e "$stage/bin/$dll" ] && continue
      for dir in "${search[@]}"; do
        if [ -f "$dir/$dll" ]; then
          cp "$dir/$dll" "$stage/bin/"
          next="$next $stage/bin/$dll"
          break
        fi
      done
    done
  done
  queue=$next
done
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec $triplet-strip --strip-unneeded {} +

rm -f "$dist/$name-windows-x64.zip" "$dist/$name-setup.exe"
(cd "$dist/stage" && zip -q -r -9 "$dist/$name-windows-x64.zip" "$name")
makensis -V2 -DVERSION="$version" -DICON="$root/build-windows/icons/moratix.ico" -DSTAGE="$stage" -DOUTFILE="$dist/$name-setup.exe" \
  "$win/moratix.nsi"

echo "Program folder: $(du -sh "$stage" | cut -f1)"
ls -l "$dist/$name-windows-x64.zip" "$dist/$name-setup.exe"

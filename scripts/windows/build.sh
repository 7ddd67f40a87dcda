#!/usr/bin/env bash
# Cross-builds moratix.exe and moratix-calc.exe into build-windows/bin (Release), against the
# Qt, SQLite, libxlsxwriter and libsodium of build-deps.sh (built first when missing).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
prefix=$(bash "$here/build-deps.sh" | tail -n 1)
export MORATIX_WINDOWS_DEPS="$prefix"
triplet=x86_64-w64-mingw32

# The program's icon, at the sizes Windows asks for, drawn from the one SVG.
icons="$root/build-windows/icons"
mkdir -p "$icons"
for size in 16 24 32 48 64 256; do
  rsvg-convert -w $size -h $size "$root/data/icons/moratix.svg" -o "$icons/moratix-$size.png"
done
icotool -c -o "$icons/moratix.ico" "$icons"/moratix-*.png

# qt-cmake brings Qt's own toolchain file, which chainloads ours; naming ours here keeps the
# cached Qt usable from any checkout.
"$prefix/qt/bin/qt-cmake" -G Ninja -S "$root" -B "$root/build-windows" \
  -DCMAKE_BUILD_TYPE=Release -DMORATIX_WINDOWS_ICON="$icons/moratix.ico" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/toolchain-mingw64.cmake" \
  -DXLSXWRITER_INCLUDE_DIR="$prefix/xlsxwriter/include" \
  -DXLSXWRITER_LIBRARY="$prefix/xlsxwriter/lib/libxlsxwriter.a" \
  -DXLSXWRITER_ZLIB="/usr/$triplet/lib/libz.a" \
  -DSODIUM_INCLUDE_DIR="$prefix/sodium/include" \
  -DSODIUM_LIBRARY="$prefix/sodium/lib/libsodium.a" >/dev/null
cmake --build "$root/build-windows" -j"${MORATIX_WINDOWS_JOBS:-$(nproc)}" --target moratix moratix-calc shipped_data

#!/usr/bin/env bash
# Cross-builds, from Debian's own sources, what Moratix links to on Windows x64: SQLite (for
# Qt's SQL plugin), libxlsxwriter, libsodium and Qt's qtbase. Everything is installed into
#   ~/.cache/moratix-windows/<recipe-hash>/
# where the hash covers this script and the toolchain file, so that changing either one
# rebuilds, and an unchanged recipe is skipped (Qt alone takes about half an hour on 2 cores).
# Prints the install folder on its last line.
#
# Usage: build-deps.sh            build whatever is missing
#        build-deps.sh --prefix   only print the install folder
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
toolchain="$here/toolchain-mingw64.cmake"

cache_root="${MORATIX_WINDOWS_CACHE:-$HOME/.cache/moratix-windows}"
recipe_hash=$(cat "$here/build-deps.sh" "$toolchain" | sha256sum | cut -c1-16)
prefix="$cache_root/$recipe_hash"
stamp="$prefix/.complete"

if [ "${1:-}" = "--prefix" ]; then
  echo "$prefix"
  exit 0
fi
if [ -f "$stamp" ]; then
  echo "Windows dependencies already built: $prefix"
  echo "$prefix"
  exit 0
fi

# Sources and build trees live outside the hashed folder: a changed recipe then reconfigures
# the same trees and ninja rebuilds only what the change touches.
srcdir="$cache_root/sources"
workdir="$cache_root/work"
mkdir -p "$prefix" "$srcdir" "$workdir"
# The build trees remember the toolchain file by its path, and every clone has its own: they
# use a copy at a fixed place instead, so that a tree started from one checkout goes on from
# another. A tree configured with some other path is reconfigured (its objects are kept).
cp "$toolchain" "$workdir/toolchain-mingw64.cmake"
toolchain="$workdir/toolchain-mingw64.cmake"
forget_other_toolchain() { # build-tree
  if [ -f "$1/CMakeCache.txt" ] && ! grep -q "^CMAKE_TOOLCHAIN_FILE:.*=$toolchain\$" "$1/CMakeCache.txt"; then
    rm -rf "$1/CMakeCache.txt" "$1/CMakeFiles"
  fi
}
jobs="${MORATIX_WINDOWS_JOBS:-$(nproc)}"
export MORATIX_WINDOWS_DEPS="$prefix"
triplet=x86_64-w64-mingw32

# apt-get source unpacks into the current folder and applies Debian's patches.
fetch_source() { # package glob
  local pkg=$1 pattern=$2
  if ! compgen -G "$srcdir/$pattern" >/dev/null; then
    (cd "$srcdir" && apt-get source -q "$pkg" >&2)
  fi
  # The unpacked folder, not the .orig tarball.
  for d in $srcdir/$pattern; do [ -d "$d" ] && { echo "$d"; return; }; done
  echo "no unpacked source for $pkg in $srcdir" >&2
  return 1
}

step_done() { [ -f "$prefix/.$1.done" ]; }
mark_done() { touch "$prefix/.$1.done"; }
elapsed() { echo "$1 took $(( $(date +%s) - $2 )) s"; }

# --- SQLite: Debian's Qt source has no bundled copy. Qt's plugin reads column metadata, so
# the amalgamation must be compiled with it or the plugin does not link.
if ! step_done sqlite; then
  t0=$(date +%s)
  src=$(fetch_source sqlite3 'sqlite3-3*')
  b="$workdir/sqlite"
  mkdir -p "$b"
  if [ ! -f "$b/sqlite3.c" ]; then
    (cd "$b" && "$src/configure" --quiet >/dev/null && make -s sqlite3.c)
  fi
  (cd "$b" && $triplet-gcc-posix -O2 -DNDEBUG -DSQLITE_ENABLE_COLUMN_METADATA \
     -c sqlite3.c -o sqlite3.o \
   && rm -f libsqlite3.a && $triplet-ar rcs libsqlite3.a sqlite3.o)
  mkdir -p "$prefix/sqlite/include" "$prefix/sqlite/lib"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/sqlite/include/"
  cp "$b/libsqlite3.a" "$prefix/sqlite/lib/"
  mark_done sqlite
  elapsed SQLite "$t0"
fi

# --- libxlsxwriter, static, with its bundled minizip and mingw's static zlib so that no
# zlib DLL has to travel with the program.
if ! step_done xlsxwriter; then
  t0=$(date +%s)
  src=$(fetch_source libxlsxwriter 'libxlsxwriter-1*')
  b="$workdir/xlsxwriter"
  forget_other_toolchain "$b"
  cmake -G Ninja -S "$src" -B "$b" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix/xlsxwriter" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
    -DUSE_SYSTEM_MINIZIP=OFF -DUSE_STANDARD_TMPFILE=OFF \
    -DZLIB_INCLUDE_DIR=/usr/$triplet/include -DZLIB_LIBRARY=/usr/$triplet/lib/libz.a >/dev/null
  cmake --build "$b" -j"$jobs"
  cmake --install "$b" >/dev/null
  mark_done xlsxwriter
  elapsed libxlsxwriter "$t0"
fi

# --- libsodium, static: the signatures of what the program downloads from the maker's site.
# Autotools, built out of the source tree; no stack protector, which would need mingw's
# libssp DLL beside the program.
if ! step_done sodium; then
  t0=$(date +%s)
  src=$(fetch_source libsodium 'libsodium-1*')
  # Debian's source carries configure.ac but no configure script: make it once, offline
  # (the project's autogen.sh would try to download config.sub).
  [ -x "$src/configure" ] || (cd "$src" && autoreconf -fi >/dev/null 2>&1)
  b="$workdir/sodium"
  mkdir -p "$b"
  (cd "$b" && "$src/configure" --quiet --host=$triplet CC=$triplet-gcc-posix \
     --disable-shared --enable-static --disable-ssp --disable-dependency-tracking \
     --prefix="$prefix/sodium" >/dev/null \
   && make -s -j"$jobs" && make -s install >/dev/null)
  mark_done sodium
  elapsed libsodium "$t0"
fi

# --- qtbase 6.4.2, the same version as Debian's host tools (moc, rcc, uic), which it uses.
# Debian's source lacks the bundled sqlite (built above) and wintab (no tablet events);
# the other third-party libraries are bundled and used as such. OpenSSL is off: Network uses
# Windows' own TLS.
if ! step_done qt; then
  t0=$(date +%s)
  src=$(fetch_source qt6-base 'qt6-base-6*')
  b="$workdir/qtbase"
  forget_other_toolchain "$b"
  cmake -G Ninja -S "$src" -B "$b" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix/qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF -DFEATURE_openssl=OFF \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON \
    -DSQLite3_INCLUDE_DIR="$prefix/sqlite/include" \
    -DSQLite3_LIBRARY="$prefix/sqlite/lib/libsqlite3.a" \
    -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF \
    -DFEATURE_sql_ibase=OFF -DFEATURE_sql_oci=OFF -DFEATURE_sql_db2=OFF
  t1=$(date +%s); elapsed "Qt configure" "$t0"
  cmake --build "$b" -j"$jobs"
  elapsed "Qt build" "$t1"
  cmake --install "$b" >/dev/null
  mark_done qt
  elapsed Qt "$t0"
fi

touch "$stamp"
echo "Windows dependencies built: $prefix ($(du -sh "$prefix" | cut -f1))"
echo "$prefix"

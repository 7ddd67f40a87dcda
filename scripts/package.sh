#!/usr/bin/env bash
# Builds the Debian package of Moratix (installing under /usr) in ./build-pkg, or in the
# folder named by MORATIX_PACKAGE_DIR, and prints the path of the .deb.
# Install it with: sudo apt install ./build-pkg/moratix_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build="${MORATIX_PACKAGE_DIR:-build-pkg}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DMORATIX_BUILD_TESTS=OFF -DMORATIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/moratix_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/moratix_*.deb)
echo "$(pwd)/$deb"

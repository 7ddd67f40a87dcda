#!/usr/bin/env bash
# Configures and builds Moratix in ./build (Release): every target, or only the targets
# named (scripts/start.sh needs the two programs and their data, not the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi

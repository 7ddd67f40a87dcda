#!/usr/bin/env bash
# Builds the programs, tests and benchmarks with AddressSanitizer and
# UndefinedBehaviorSanitizer in ./build-asan and runs every test there. Any report fails
# the test it comes from: memory errors and undefined behaviour stop the program, and a leak
# makes it exit non-zero at the end. Leaks inside Qt's or the system's own allocations are
# suppressed by library in scripts/lsan-suppressions.txt; ours never are.
# Usage: scripts/sanitize.sh [ctest arguments, e.g. -R test_engine]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-asan

bash scripts/install-deps.sh

# float-cast-overflow is not part of gcc's "undefined" group: amounts and rates read from files
# reach integer conversions, where an out-of-range double is undefined behaviour too.
sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The Release type keeps NDEBUG and QT_NO_DEBUG as in the shipped program; its own -O3 is
# replaced so that the stacks stay readable.
cmake -S . -B "$build" "${launcher[@]}" \
  -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$sanitize -g -O1" \
  -DCMAKE_CXX_FLAGS_RELEASE="-DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build "$build" -j"$(nproc)"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:print_stacktrace=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"

cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"

#!/usr/bin/env bash
# Builds the fuzzers in ./build-fuzz (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds, one after the
# other. The first finding stops the script with the reproducer's path; keep it, minimised,
# under tests/data/fuzz/TARGET/ once fixed, where test_fuzzfixtures replays it in the
# ordinary build.
# Usage: scripts/fuzz.sh [seconds per target, default 300] [target ...]
# Targets: casefile ratetable ratedownload identityfile clioptions calculation casejson signature
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-fuzz

seconds=${1:-300}
[ $# -gt 0 ] && shift
all_targets=(casefile ratetable ratedownload identityfile clioptions calculation casejson signature)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

bash scripts/install-deps.sh
# clang and libFuzzer's runtime, which the ordinary build does not need.
installed=$(dpkg-query -W -f='${Status}\n' clang libclang-rt-14-dev 2>/dev/null | grep -c 'install ok installed' || true)
if [ "$installed" != 2 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" "${launcher[@]}" \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Release \
  -DMORATIX_BUILD_FUZZ=ON -DMORATIX_BUILD_TESTS=OFF -DMORATIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

# The seeds: the shipped files and the tests' files of each kind, the small hand-made
# inputs of fuzz/corpus and every input already kept as a fixture.
seed_files() {
  case $1 in
    casefile|calculation)
      ls data/examples/*.dos tests/data/cases/*.dos tests/data/acceptance/*.dos ;;
    ratetable|ratedownload)
      ls data/rates/*.txt ;;
    signature)
      ls tests/data/signed/*.minisig tests/data/signed/*.pub ;;
  esac
}
make_seeds() {
  local target=$1 seeds=$build/seeds/$1
  rm -rf "$seeds"
  mkdir -p "$seeds"
  for f in $(seed_files "$target"); do
    cp "$f" "$seeds/"
  done
  if [ "$target" = clioptions ]; then
    # The acceptance cases' command lines, as NUL-separated arguments.
    for f in tests/data/acceptance/*.args; do
      { tr -d '\n' <"$f" | tr ' ' '\0'; printf '\0case.dos'; } >"$seeds/$(basename "$f")"
    done
  fi
  for dir in "fuzz/corpus/$target" "tests/data/fuzz/$target"; do
    [ -d "$dir" ] && cp "$dir"/* "$seeds/" 2>/dev/null || true
  done
}

# Qt's own allocations that live until the process ends are not ours to fix.
lsan_options=print_suppressions=0
[ -f scripts/lsan-suppressions.txt ] && lsan_options="suppressions=$root/scripts/lsan-suppressions.txt:$lsan_options"
export LSAN_OPTIONS=$lsan_options
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# The entries write their scratch files through the program's atomic saves, which sync
# to disk: in memory that costs nothing and the fuzzers run several times faster.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

summary=()
for target in "${targets[@]}"; do
  make_seeds "$target"
  corpus=$build/corpus/$target
  findings=$build/findings/$target
  mkdir -p "$corpus" "$findings"
  dict=()
  [ -f "fuzz/dicts/$target.dict" ] && dict=(-dict="fuzz/dicts/$target.dict")
  log=$build/logs/$target.log
  mkdir -p "$(dirname "$log")"
  echo "== fuzz_$target: $seconds s"
  started=$(date +%s)
  set +e
  "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "${dict[@]}" \
    "$corpus" "$build/seeds/$target" >"$log" 2>&1
  status=$?
  set -e
  if [ $status -ne 0 ]; then
    reproducer=$(grep -o "Test unit written to .*" "$log" | tail -1 | sed 's/Test unit written to //')
    tail -n 60 "$log"
    echo
    echo "FINDING in fuzz_$target (exit $status) after $(( $(date +%s) - started )) s."
    echo "Reproducer: ${reproducer:-see $log}"
    echo "Replay it:  $build/bin/fuzz_$target ${reproducer:-FILE}"
    echo "Minimise:   $build/bin/fuzz_$target -minimize_crash=1 -runs=20000 ${reproducer:-FILE}"
    echo "Full log:   $log"
    exit 1
  fi
  # The figures of libFuzzer's last status line and final statistics.
  figure() { grep -oE "$1" <<<"$2" | tail -1 | grep -oE '[0-9]+[a-zA-Z]*(/[0-9]+[a-zA-Z]*)?$' || true; }
  done_line=$(grep -E 'DONE' "$log" | tail -1 || true)
  runs=$(figure 'stat::number_of_executed_units: *[0-9]+' "$(cat "$log")")
  speed=$(figure 'stat::average_exec_per_sec: *[0-9]+' "$(cat "$log")")
  cov=$(figure 'cov: [0-9]+' "$done_line")
  ft=$(figure 'ft: [0-9]+' "$done_line")
  corp=$(figure 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$done_line")
  summary+=("$(printf '%-13s %6ss %11s runs %7s/s  cov %5s  ft %6s  corpus %s' \
    "$target" "$seconds" "$runs" "$speed" "$cov" "$ft" "$corp")")
done

echo
echo "No finding. Figures per target:"
printf '%s\n' "${summary[@]}"

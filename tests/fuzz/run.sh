#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) into build-fuzz/ and runs
# each for a bounded time on its corpus, as many at once as there are
# processors (each target runs on one). New inputs found go to
# build-fuzz/corpus/<name>/ (tests/fuzz/corpus/ is only read). A crash stops
# the run with a non-zero status; keep its input as a regression case by
# copying it into tests/fuzz/regressions/<name>/ (fuzz_regression_test replays
# every file there).
#   HZ_FUZZ_SECONDS   seconds per target (default 20)
#   HZ_FUZZ_JOBS      targets run at once (default: the number of processors)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build-fuzz"
seconds=${HZ_FUZZ_SECONDS:-20}
jobs=${HZ_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}

cmake -S "$root" -B "$build" -DHZ_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)" --target hz_fuzz_all

mkdir -p "$build/artifacts"

# One target for its time; its status goes to $build/<name>.status.
fuzz_one() {
  local name=$1 rc=0
  "$build/bin/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$build/corpus/$name" "$here/corpus/$name" >"$build/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$build/$name.status"
}

names=()
running=0
for src in "$here"/*_fuzz.cpp; do
  name=$(basename "$src" _fuzz.cpp)
  names+=("$name")
  mkdir -p "$build/corpus/$name" "$here/corpus/$name"
  rm -f "$build/$name.status"
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "fuzz: $name for ${seconds}s"
  fuzz_one "$name" &
  running=$((running + 1))
done
wait

status=0
for name in "${names[@]}"; do
  if [ "$(cat "$build/$name.status" 2>/dev/null || echo 1)" != 0 ]; then
    echo "fuzz: $name FAILED; see $build/$name.log and $build/artifacts/" >&2
    tail -n 40 "$build/$name.log" >&2
    status=1
  else
    echo "fuzz: $name $(grep -E '^stat::number_of_executed_units|^Done' "$build/$name.log" | tr '\n' ' ')"
  fi
done
exit $status

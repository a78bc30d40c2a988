#!/bin/sh
# Builds the libFuzzer targets (clang, ASan + UBSan) into build-fuzz/ and runs
# each for a bounded time on its corpus. New inputs found go to
# build-fuzz/corpus/<name>/ (tests/fuzz/corpus/ is only read). A crash stops
# the run with a non-zero status; keep its input as a regression case by
# copying it into tests/fuzz/regressions/<name>/ (fuzz_regression_test replays
# every file there).
#   HZ_FUZZ_SECONDS   seconds per target (default 20)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build-fuzz"
seconds=${HZ_FUZZ_SECONDS:-20}

cmake -S "$root" -B "$build" -DHZ_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)" --target hz_fuzz_all

mkdir -p "$build/artifacts"
status=0
for src in "$here"/*_fuzz.cpp; do
  name=$(basename "$src" _fuzz.cpp)
  mkdir -p "$build/corpus/$name" "$here/corpus/$name"
  echo "fuzz: $name for ${seconds}s"
  if ! "$build/bin/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=8192 -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
      "$build/corpus/$name" "$here/corpus/$name" >"$build/$name.log" 2>&1; then
    echo "fuzz: $name FAILED; see $build/$name.log and $build/artifacts/" >&2
    tail -n 40 "$build/$name.log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/$name.log" | tr '\n' ' '
    echo
  fi
done
exit $status

#!/usr/bin/env bash
# ./test.sh: the same set-up and build as run.sh, then every test: unit and
# program tests (also built a second time with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-asan/), the regeneration checks of the
# delivered data, the bounded fuzz runs, and the end-to-end tests in a real X
# server (Xvfb), several at once where there are processors for them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
HZ_PACKAGES="xvfb xdotool x11-utils openbox imagemagick libxdamage-dev clang libclang-rt-14-dev hamradio-files fonts-pc libfreetype-dev strace desktop-file-utils appstream man-db dpkg-dev poppler-utils python3-ephem tzdata faketime proj-bin libhamlib-utils"
# Warnings are errors here: the build of a test run must be clean.
HZ_WERROR=ON
source "$here/tools/setup.sh"

status=0
jobs=$(nproc 2>/dev/null || echo 2)

# Waits until fewer than $1 of the processes $2... are still running.
wait_below() {
  local limit=$1 alive p
  shift
  while :; do
    alive=0
    for p in "$@"; do kill -0 "$p" 2>/dev/null && alive=$((alive + 1)); done
    [ "$alive" -lt "$limit" ] && return 0
    sleep 0.1
  done
}

# With four processors or more the bounded fuzz runs go on beside the other
# tests (each target still runs for its whole time); with fewer they come in
# turn.
fuzz_log=
if [ -x "$here/tests/fuzz/run.sh" ] && [ "$jobs" -ge 4 ]; then
  fuzz_log=$(mktemp)
  ( rc=0; bash "$here/tests/fuzz/run.sh" >"$fuzz_log" 2>&1 || rc=$?; echo "$rc" >"$fuzz_log.rc" ) &
  fuzz_pid=$!
fi

echo "== unit and program tests"
(cd "$here/build" && ctest -j"$jobs" --output-on-failure --timeout 600) || status=1

echo "== unit and program tests under AddressSanitizer and UndefinedBehaviorSanitizer"
asan="$here/build-asan"
if cmake -S "$here" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DHZ_SANITIZE=ON -DHZ_WERROR=ON >/dev/null &&
   cmake --build "$asan" -j"$jobs" --target hz_tests; then
  (cd "$asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest -j"$jobs" --output-on-failure --timeout 900) || status=1
else
  echo "the sanitizer build failed"; status=1
fi

for script in "$here"/tests/checks/*.sh; do
  [ -f "$script" ] || continue
  echo "== $(basename "$script")"
  bash "$script" "$here/build/bin" || status=1
done

if [ -x "$here/tests/fuzz/run.sh" ] && [ -z "$fuzz_log" ]; then
  echo "== fuzzing (bounded)"
  bash "$here/tests/fuzz/run.sh" || status=1
fi

echo "== end-to-end tests under Xvfb"
# Each script has an X server and a working directory of its own, so several
# run at once: one for every two processors (one at a time on two).
e2e_jobs=$(( jobs / 2 > 0 ? jobs / 2 : 1 ))
e2e_logs=$(mktemp -d)
e2e_scripts=()
e2e_pids=()
for script in "$here"/tests/e2e/*_e2e.sh; do
  [ -f "$script" ] || continue
  e2e_scripts+=("$script")
  [ ${#e2e_pids[@]} -gt 0 ] && wait_below "$e2e_jobs" "${e2e_pids[@]}"
  name=$(basename "$script")
  ( rc=0; bash "$script" "$here/build/bin" >"$e2e_logs/$name.log" 2>&1 || rc=$?; echo "$rc" >"$e2e_logs/$name.rc" ) &
  e2e_pids+=($!)
done
for p in "${e2e_pids[@]}"; do wait "$p" || true; done
for script in "${e2e_scripts[@]}"; do
  name=$(basename "$script")
  echo "-- $name"
  cat "$e2e_logs/$name.log"
  [ "$(cat "$e2e_logs/$name.rc" 2>/dev/null || echo 1)" = 0 ] || status=1
done
rm -rf "$e2e_logs"

if [ -n "$fuzz_log" ]; then
  wait "$fuzz_pid" || true
  echo "== fuzzing (bounded, beside the other tests)"
  cat "$fuzz_log"
  [ "$(cat "$fuzz_log.rc" 2>/dev/null || echo 1)" = 0 ] || status=1
  rm -f "$fuzz_log" "$fuzz_log.rc"
fi

if [ $status -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "SOME TESTS FAILED"; fi
exit $status

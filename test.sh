#!/usr/bin/env bash
# ./test.sh: the same set-up and build as run.sh, then every test: unit and
# program tests (also built a second time with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-asan/), the regeneration checks of the delivered data, the bounded
# fuzz runs, and the end-to-end tests in a real X server (Xvfb).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
HZ_PACKAGES="xvfb xdotool x11-utils openbox imagemagick libxdamage-dev clang libclang-rt-14-dev hamradio-files fonts-pc libfreetype-dev strace desktop-file-utils appstream man-db dpkg-dev"
source "$here/tools/setup.sh"

status=0
jobs=$(nproc 2>/dev/null || echo 2)

echo "== unit and program tests"
(cd "$here/build" && ctest -j"$jobs" --output-on-failure --timeout 600) || status=1

echo "== unit and program tests under AddressSanitizer and UndefinedBehaviorSanitizer"
asan="$here/build-asan"
if cmake -S "$here" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DHZ_SANITIZE=ON >/dev/null &&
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

if [ -x "$here/tests/fuzz/run.sh" ]; then
  echo "== fuzzing (bounded)"
  bash "$here/tests/fuzz/run.sh" || status=1
fi

echo "== end-to-end tests under Xvfb"
for script in "$here"/tests/e2e/*_e2e.sh; do
  [ -f "$script" ] || continue
  echo "-- $(basename "$script")"
  bash "$script" "$here/build/bin" || status=1
done

if [ $status -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "SOME TESTS FAILED"; fi
exit $status

#!/usr/bin/env bash
# ./test.sh: the same set-up and build as run.sh, then every test: unit and
# program tests, the regeneration checks of the delivered data, the bounded
# fuzz runs, and the end-to-end tests in a real X server (Xvfb).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
HZ_PACKAGES="xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev hamradio-files fonts-pc libfreetype-dev"
source "$here/tools/setup.sh"

status=0
jobs=$(nproc 2>/dev/null || echo 2)

echo "== unit and program tests"
(cd "$here/build" && ctest -j"$jobs" --output-on-failure --timeout 600) || status=1

for script in "$here"/tests/checks/*.sh; do
  [ -f "$script" ] || continue
  echo "== $(basename "$script")"
  bash "$script" "$here/build/bin" || status=1
done

if [ -x "$here/tests/fuzz/run.sh" ]; then
  echo "== fuzzing (bounded)"
  "$here/tests/fuzz/run.sh" || status=1
fi

echo "== end-to-end tests under Xvfb"
for script in "$here"/tests/e2e/*_e2e.sh; do
  [ -f "$script" ] || continue
  echo "-- $(basename "$script")"
  bash "$script" "$here/build/bin" || status=1
done

if [ $status -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "SOME TESTS FAILED"; fi
exit $status

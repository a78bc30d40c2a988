#!/usr/bin/env bash
# The README's order on a fresh copy of the sources: ./run.sh builds what it
# starts, and `cmake --install build --prefix PREFIX` right after it lays out
# the whole tree without another build (nothing it installs is missing).
# ./run.sh is given --version, so that it builds and prepares as always and
# the launcher answers instead of opening a window.
#   tests/checks/install_after_run.sh BIN_DIR   (BIN_DIR is not used: the copy builds its own)
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The files a clone has: those git knows of (and new ones not yet added),
# without the build trees.
src=$tmp/src
mkdir -p "$src"
(cd "$here" && git ls-files -z --cached --others --exclude-standard |
   xargs -0 -I{} sh -c '[ -e "{}" ] && printf "%s\0" "{}"' | tar --null -T - -cf -) | tar -xf - -C "$src" ||
  fail "cannot copy the sources"
[ ! -d "$src/build" ] || fail "the copy already holds a build tree"

jobs=$(nproc 2>/dev/null || echo 2)
HZ_JOBS=$(( jobs > 6 ? 6 : jobs )) "$src/run.sh" --version >"$tmp/run.log" 2>&1 ||
  { cat "$tmp/run.log" >&2; fail "./run.sh --version failed"; }
grep -qx 'horizonet [0-9.]*' "$tmp/run.log" || { cat "$tmp/run.log" >&2; fail "./run.sh did not reach the launcher"; }

prefix=$tmp/prefix
cmake --install "$src/build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log" >&2; fail "cmake --install after ./run.sh failed"; }
for f in bin/horizonet bin/hzcalc lib/horizonet/hznt lib/horizonet/hzntslpr lib/horizonet/hzplay \
         lib/horizonet/hzcalc-pdf share/icons/hicolor/256x256/apps/horizonet.png \
         share/man/man1/hzcalc.1.gz share/horizonet/hzntATL.DAT; do
  [ -e "$prefix/$f" ] || fail "the install after ./run.sh lacks $f"
done
"$prefix/bin/hzcalc" grid 51.5 -0.12 | grep -qx IO91WM || fail "the installed hzcalc does not run"
echo "install after run.sh: ./run.sh then cmake --install lays out the whole tree"

#!/usr/bin/env bash
# The printer selection program in a real window: a printer is chosen with the
# keyboard, hzntprtr.cfg then holds that printer's block of the definitions,
# and the program starts the main program (here a stand-in that notes it was
# started).
#   tests/e2e/hzntslpr_e2e.sh BIN_DIR
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
source "$here/tests/e2e/lib.sh"
[ -x "$bin/hzntslpr" ] || e2e_fail "$bin/hzntslpr is missing"

e2e_workspace

# The programs start each other from their own directory only: a directory
# with a copy of hzntslpr and a stand-in for hznt.
mkdir "$tmp/bin" "$tmp/work"
cp "$bin/hzntslpr" "$tmp/bin/"
cat >"$tmp/bin/hznt" <<'SH'
#!/bin/sh
echo "hznt started in $PWD" > hznt-started.txt
SH
chmod +x "$tmp/bin/hznt"
cp "$here/data/hzntslpr.ov1" "$here/data/hzntprtr.def" "$here/data/hzntprtr.cfg" "$tmp/work/"
cd "$tmp/work"
before=$(cat hzntprtr.cfg)

e2e_start_x
"$tmp/bin/hzntslpr" >"$tmp/out.txt" 2>&1 &
pid=$!
win=$(e2e_wait_window hzntslpr 20) || e2e_fail "no hzntslpr window"
e2e_focus "$win"

# Printer 4 of the delivered list: its block is lines 28 to 36.
e2e_type "4"
e2e_key Return
e2e_wait_file hznt-started.txt "hznt started in $tmp/work" 10 ||
  { e2e_shot "$tmp/shot.png"; cat "$tmp/out.txt" >&2; e2e_fail "hznt was not started"; }
wait "$pid" || e2e_fail "hzntslpr ended with status $?"
pid=

sed -n '28,36p' "$here/data/hzntprtr.def" >"$tmp/expected.cfg"
cmp -s hzntprtr.cfg "$tmp/expected.cfg" ||
  e2e_fail "hzntprtr.cfg does not hold printer 4's block: $(head -n 1 hzntprtr.cfg)"
[ "$(cat hzntprtr.cfg)" != "$before" ] || e2e_fail "hzntprtr.cfg unchanged"
ls "$tmp/work" | grep -qvE '^(hzntslpr\.ov1|hzntprtr\.def|hzntprtr\.cfg|hznt-started\.txt|hznt\.lck)$' &&
  e2e_fail "left files behind: $(ls "$tmp/work")"
echo "hzntslpr e2e: printer 4 chosen, hzntprtr.cfg written, hznt started"

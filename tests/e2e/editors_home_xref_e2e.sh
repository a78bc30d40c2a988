#!/usr/bin/env bash
# The home and cross-reference editors reached from the main program in a real
# window (Xvfb with the openbox window manager), driven with xdotool:
#   - hznt, "F" "H": the hzntedhm window shows the station; a new call sign and
#     Escape: hzntHOME.DAT is byte for byte what hzplay writes for the same
#     keys, and hznt starts again with the new call sign and grid square in
#     its header;
#   - "F" "P": the hzntedxr window; the code QQ with the target W, Enter, F1:
#     hzntATL.XRF is what hzplay writes, hznt starts again, and a lookup of
#     QQ1ABC lists what it lists in hzplay with the new file (the stations
#     under W; without the code it finds none: QQ is no prefix);
#   - while hzntedhm runs in hznt's place, hzcalc reindex and a second hznt
#     are refused, naming the chain's process, and the second ends after a
#     key with status 1.
# What the windows show is compared with hzplay's frames for the same keys.
#   tests/e2e/editors_home_xref_e2e.sh BIN_DIR [DATA_DIR]   (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzntedhm hzntedxr hzplay; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"

e2e_workspace

mkdir "$tmp/work" "$tmp/ref"
cp "$data"/* "$tmp/work/"
cp "$data"/* "$tmp/ref/"
printf 'Y\r\n' >"$tmp/work/hzntmain.cfg"
printf 'Y\r\n' >"$tmp/ref/hzntmain.cfg"

# hzplay in the reference directory: its frame and text in $tmp/$1.
play() {
  local name=$1 program=$2 keys=$3
  mkdir -p "$tmp/$name"
  (cd "$tmp/ref" && "$bin/hzplay" --keys "$keys" --dump "$tmp/$name" "$program" >/dev/null 2>&1) || true
  [ -s "$tmp/$name/screen.png" ] || e2e_fail "hzplay made no screen for $program $keys"
}

# Frame regions: a text row is 14 pixels high, a column 8 wide.
row_region() { echo "640x$(( 14 * ($2 - $1 + 1) ))+0+$(( 14 * ($1 - 1) ))"; }
header=$(row_region 1 1)
commands=$(row_region 3 3)
menu="224x14+152+154"         # "***  Master file edits  ***" on row 12
home_rows=$(row_region 8 14)  # the position and offset fields, not the cursor's row
xref_rows=$(row_region 2 7)
list="480x126+80+140"         # the selection list, rows 11 to 19

home_keys="K3ABC       {Esc}"
xref_keys="QQ{Enter}W{Enter}{F1}"
lookup_keys="mptQQ1ABC{Enter}{Enter}"

play main hznt ""
play menu hznt "f"
play home hzntedhm ""
play lookup_before hznt "$lookup_keys"
grep -q "Q1 Not Found" "$tmp/lookup_before/screen.txt" ||
  e2e_fail "QQ1ABC finds stations before the code is added: $(grep records "$tmp/lookup_before/screen.txt")"
play home_written hzntedhm "$home_keys"
play main_after_home hznt ""
play xref hzntedxr ""
play xref_written hzntedxr "$xref_keys"
play lookup hznt "$lookup_keys"
# A program started where another holds the lock: its refusal screen.
mkdir "$tmp/busy"
cp "$data"/* "$tmp/busy/"
(cd "$tmp/busy" && exec flock hznt.lck sleep 60) &
locker=$!
for i in $(seq 500); do grep -q FLOCK /proc/locks && [ -e "$tmp/busy/hznt.lck" ] && break; sleep 0.01; done
mkdir -p "$tmp/refused"
(cd "$tmp/busy" && "$bin/hzplay" --keys "" --dump "$tmp/refused" hznt >/dev/null 2>&1) || true
kill "$locker" 2>/dev/null || true
grep -q "^busy" "$tmp/refused/status.txt" || e2e_fail "hzplay beside a lock: $(cat "$tmp/refused/status.txt")"
grep -q "records selected" "$tmp/lookup/screen.txt" || e2e_fail "hzplay: QQ1ABC finds nothing with the code"
grep -q "K3ABC" "$tmp/main_after_home/screen.txt" || e2e_fail "hzplay: no K3ABC in the header"

e2e_start_x
e2e_start_wm
e2e_start_hznt
e2e_wait_region "$win" "$tmp/main/screen.png" "$commands" 20 || e2e_fail "no main screen"

# The master-file menu, "H": the home editor in place of the main program.
e2e_type "f"
e2e_wait_region "$win" "$tmp/menu/screen.png" "$menu" || e2e_fail "no master-file menu"
e2e_type "h"
win=$(e2e_wait_window hzntedhm 20) || e2e_fail "no hzntedhm window after F H"
e2e_focus "$win"
e2e_wait_region "$win" "$tmp/home/screen.png" "$home_rows" || e2e_fail "the home form is not hzplay's"
e2e_frame "$win" "$tmp/home-window.png"

# The chain owns the directory while the editor runs in the main program's
# place (the same process): a writer of hzcalc and a second hznt are refused.
rc=0
"$bin/hzcalc" reindex >"$tmp/busy.txt" 2>&1 || rc=$?
owner="Another Horizonet program is using this directory (process $pid)"
[ "$rc" = 1 ] && grep -qF "$owner" "$tmp/busy.txt" || e2e_fail "reindex beside hzntedhm: status $rc, $(cat "$tmp/busy.txt")"
"$bin/hznt" >"$tmp/second.txt" 2>&1 &
second=$!
swin=$(e2e_wait_window hznt 20) || e2e_fail "no window of the second hznt"
e2e_focus "$swin"
e2e_wait_file "$tmp/second.txt" "$owner" || e2e_fail "the second hznt says: $(cat "$tmp/second.txt")"
e2e_wait_region "$swin" "$tmp/refused/screen.png" "$(row_region 3 3)" || e2e_fail "the second hznt shows no refusal"
e2e_frame "$swin" "$tmp/second-window.png"
e2e_key space
rc=0
wait "$second" || rc=$?
[ "$rc" = 1 ] || e2e_fail "the second hznt ends with status $rc"
echo "second: $(head -1 "$tmp/second.txt")"
e2e_focus "$win"
e2e_type "K3ABC       "
e2e_key Escape
win=$(e2e_wait_window hznt 20) || { cat "$tmp/out.txt" >&2; e2e_fail "hznt did not start again after Escape"; }
e2e_focus "$win"
e2e_wait_region "$win" "$tmp/main_after_home/screen.png" "$header" 20 ||
  e2e_fail "the header does not show the new call sign as hzplay does"
cmp -s hzntHOME.DAT "$tmp/ref/hzntHOME.DAT" || e2e_fail "hzntHOME.DAT differs from hzplay's"
echo "home:   $(sed -n 1p "$tmp/main_after_home/screen.txt" | sed 's/ *$//')"

# "F" "P": the cross-reference editor; QQ translated to W, Enter adds it, F1.
e2e_wait_region "$win" "$tmp/main_after_home/screen.png" "$commands" 20 || e2e_fail "no main screen"
e2e_type "f"
e2e_wait_region "$win" "$tmp/menu/screen.png" "$menu" || e2e_fail "no master-file menu"
e2e_type "p"
win=$(e2e_wait_window hzntedxr 20) || e2e_fail "no hzntedxr window after F P"
e2e_focus "$win"
e2e_wait_region "$win" "$tmp/xref/screen.png" "$xref_rows" || e2e_fail "the cross-reference form is not hzplay's"
e2e_frame "$win" "$tmp/xref-window.png"
e2e_type "QQ"
e2e_key Return
e2e_type "W"
e2e_key Return F1
win=$(e2e_wait_window hznt 20) || { cat "$tmp/out.txt" >&2; e2e_fail "hznt did not start again after F1"; }
e2e_focus "$win"
cmp -s hzntATL.XRF "$tmp/ref/hzntATL.XRF" || e2e_fail "hzntATL.XRF differs from hzplay's"

# The lookup goes through the new translation.
e2e_wait_region "$win" "$tmp/main_after_home/screen.png" "$commands" 20 || e2e_fail "no main screen"
e2e_type "mpt"
e2e_type "QQ1ABC"
e2e_key Return Return
e2e_wait_region "$win" "$tmp/lookup/screen.png" "$list" || e2e_fail "the list for QQ1ABC is not hzplay's"
echo "lookup: $(grep -m1 "records selected" "$tmp/lookup/screen.txt" | sed 's/^ *║ *//; s/ *║.*$//')"

kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=
echo "editors e2e: F H and F P from hznt, both files as hzplay writes them, hznt sees both changes"

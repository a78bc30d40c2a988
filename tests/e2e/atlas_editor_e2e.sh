#!/usr/bin/env bash
# The atlas editor in a real window, reached from the main program and
# leaving to it again, driven with xdotool under a window manager:
#   - hznt, "F" "T": the main program starts hzntedtg in its place;
#   - F2 and a new record "ZZ9" "TEST ISLAND" at 151 12 E, 33 52 S, zone 30;
#     Esc saves it and shows the next add form;
#   - F7 and "y": the resort, then the main program again;
#   - in hznt, "T" with the place TEST ISLAND lists the new record, and its
#     target lines show the bearing that hzcalc computes from the home record.
# At every step the window is compared with what the scripted runner hzplay
# shows for the same keys, and the data file and index the real run leaves
# are compared byte for byte with those of the scripted run.
# (The delivered cross-reference table turns a typed ZZ9 into PY9, Brazil's
# ninth call area, as it should: the new record is looked up by its place.)
#   tests/e2e/atlas_editor_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzntedtg hzplay hzcalc; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"

e2e_workspace

e2e_fresh_workdir "$tmp/work"

# The new record, as keys for hzplay and for xdotool.
record_keys="ZZ9{Enter}OCTEST ISLAND{Enter}151{Enter}12{Enter}E33{Enter}52{Enter}S30{Esc}"
type_record() {
  e2e_type "ZZ9"; e2e_key Return
  e2e_type "OCTEST ISLAND"; e2e_key Return
  e2e_type "151"; e2e_key Return
  e2e_type "12"; e2e_key Return
  e2e_type "E33"; e2e_key Return
  e2e_type "52"; e2e_key Return
  e2e_type "S30"; e2e_key Escape
}

# What hzplay shows after the keys, in a fresh copy of the delivered files:
# $tmp/$1/screen.png and screen.txt; the copy stays in $tmp/$1-dir.
reference() {
  local name=$1 program=$2 keys=$3
  [ "${4:-}" = keep ] || e2e_fresh_workdir "$tmp/$name-dir"
  mkdir -p "$tmp/$name"
  (cd "$tmp/$name-dir" && "$bin/hzplay" --keys "$keys" --dump "$tmp/$name" "$program" >/dev/null 2>&1) || true
  [ -s "$tmp/$name/screen.png" ] || e2e_fail "hzplay made no screen for $program $keys"
}

# Waits (up to 10 s) until the window's region matches reference $1 but for
# at most $3 pixels (the blinking cursor of a form covers 112).
wait_screen() {
  local ref=$1 region=$2 slack=$3 i n=
  for i in $(seq 100); do
    if e2e_frame_shot now; then
      n=$(e2e_region_differs now "$ref" "$region" || true)
      if [ -n "$n" ] && [ "${n%%.*}" -le "$slack" ] 2>/dev/null; then
        cp "$tmp/now.png" "$tmp/$ref-window-frame.png"
        return 0
      fi
    fi
    sleep 0.1
  done
  echo "the window differs from hzplay's $ref in $n pixels" >&2
  return 1
}
whole=640x350+0+0
dialog=480x154+80+126  # the main program's dialog box, rows 10 to 20
target_rows=640x28+0+308

# The scripted run of the same flow, step by step.
reference menu hznt "f"
reference search hzntedtg ""
reference add hzntedtg "{F2}"
reference added hzntedtg "{F2}$record_keys"
reference question hzntedtg "{F2}$record_keys{F7}"
reference resorted hzntedtg "{F2}$record_keys{F7}y"
[ "$(cat "$tmp/resorted/next.txt")" = hznt ] || e2e_fail "hzplay: the editor did not start hznt after the resort"
cp -r "$tmp/resorted-dir" "$tmp/target-dir"
reference target hznt "mpt{Enter}TEST ISLAND{Enter}1{Enter}" keep
grep -q "TEST ISLAND" "$tmp/target/screen.txt" || e2e_fail "hzplay: the main program did not find TEST ISLAND"

e2e_start_x
e2e_start_wm
cd "$tmp/work"
"$bin/hznt" >"$tmp/out.txt" 2>&1 &
pid=$!

# The main program: "F" opens the master-file menu, "T" starts the editor.
win=$(e2e_wait_window hznt 20) || e2e_fail "no hznt window"
e2e_focus "$win"
e2e_type "f"
wait_screen menu "$dialog" 0 || e2e_fail "no master-file menu"
e2e_type "t"
win=$(e2e_wait_window hzntedtg 20) || { cat "$tmp/out.txt" >&2; e2e_fail "hznt did not start the atlas editor"; }
e2e_focus "$win"
wait_screen search "$whole" 200 || e2e_fail "the search form is not hzplay's"
e2e_frame_shot search-form

# The add form, the new record, the next add form.
e2e_key F2
wait_screen add "$whole" 200 || e2e_fail "F2 did not open the add form"
e2e_frame_shot add-form
type_record
wait_screen added "$whole" 200 || e2e_fail "the add form after the save is not hzplay's"
count=$(( $(stat -c %s hzntATL.DAT) / 76 ))
[ "$(tail -c 76 hzntATL.DAT | cut -c1-37)" = "ZZ9         TEST ISLAND              " ] ||
  e2e_fail "the last record is not the new one"

# F7, the question, "y": the resort and the main program again.
e2e_key F7
wait_screen question "$whole" 200 || e2e_fail "F7 did not ask about the resort"
e2e_frame_shot question
e2e_type "y"
e2e_wait_gone hzntedtg 20 || e2e_fail "the editor did not end after the resort"
win=$(e2e_wait_window hznt 20) || e2e_fail "the editor did not start hznt again"
e2e_focus "$win"
[ -e hzntATL.SRT ] && e2e_fail "the resort left hzntATL.SRT behind"
cmp -s hzntATL.DAT "$tmp/resorted-dir/hzntATL.DAT" || e2e_fail "hzntATL.DAT differs from the scripted run's"
cmp -s hzntATL.IDX "$tmp/resorted-dir/hzntATL.IDX" || e2e_fail "hzntATL.IDX differs from the scripted run's"
cmp -s hzntATL.IDX "$data/hzntATL.IDX" && e2e_fail "the index was not rebuilt"
grep -qa "^ ZZ9,ZZ9,TEST ISLAND, [0-9]* " hzntATL.IDX || e2e_fail "the index has no line for ZZ9"

# The main program finds the new record by its place; its bearing is the
# great-circle bearing from the home position (line 20 of hzntHOME.DAT) to
# the stored position (-33.8666 north, 151.2 east).
sleep 0.5
e2e_type "mp"
sleep 0.3
e2e_type "t"
sleep 0.3
e2e_key Return
e2e_type "TEST ISLAND"
e2e_key Return
sleep 0.3
e2e_type "1"
e2e_key Return
wait_screen target "$target_rows" 0 || { cat "$tmp/out.txt" >&2; e2e_fail "the target lines are not hzplay's"; }
e2e_frame_shot target
home=$(sed -n '20p' hzntHOME.DAT | tr -d '\r')
home_lat=$(echo "$home" | cut -d, -f3 | tr -d ' ')
home_lon=$(echo "$home" | cut -d, -f4 | tr -d ' ')
bearing=$("$bin/hzcalc" gc "$home_lat" "$home_lon" -33.8666 151.2 | awk '{ printf "%d", $4 + 0.5 }')
line23=$(sed -n 23p "$tmp/target/screen.txt")
line24=$(sed -n 24p "$tmp/target/screen.txt")
echo "$line23" | grep -q "ZZ9.*TEST ISLAND.*151.12.E.*33.52.S" || e2e_fail "target line 1: $line23"
echo "$line24" | grep -q "Bearing= *$bearing°" || e2e_fail "target line 2 has no bearing $bearing: $line24"
echo "target: $(echo "$line23" | sed 's/ *$//')"
echo "        $(echo "$line24" | sed 's/ *$//')"

# Leaving.
e2e_key space
e2e_quit_hznt "$pid"
pid=
echo "atlas editor e2e: F T, record $count added, resorted, found again by hznt (bearing $bearing)"

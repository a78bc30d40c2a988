#!/usr/bin/env bash
# The whole system as a user meets it: installed with `cmake --install` into
# a fresh prefix, started by the command of its desktop entry in a real
# window (Xvfb with a window manager), driven with real keys and the mouse
# from program to program:
#   - the first run: the launcher prepares the working directory, the
#     introduction waits for a key;
#   - a lookup in PROMPT mode; ROAM mode following the mouse, and a button
#     there showing the estimate for the point;
#   - U C H, U P, U S: the current estimate an hour on, the 24-hour graph, a
#     new sunspot number;
#   - P A, P D: the bearing chart and the manual as PDFs in the working
#     directory; P C: the printer chooser, a printer, back in the main program;
#   - F H: the home editor, a new call sign, Esc: the main program shows it;
#   - F T: the atlas editor, a record added, F7 Y: the resort, and the main
#     program finds the record;
#   - F P: the cross-reference editor, a new code, F1: the main program's
#     lookup goes through it;
#   - X Y: the end.
# After it, every file of the working directory is checked against what the
# steps should have left in it, and no working file (index.ovf, a rewrite's
# temporary file, the resort's work file) is left behind.
#
# Each step is written once, in the key syntax of the scripted runner hzplay;
# the same keys go to the real window through xdotool. What the window shows
# is compared with what hzplay renders for the keys typed since the program
# started, on a copy of the files as the program found them.
#   tests/e2e/whole_system_e2e.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
build=$(cd "$bin/.." && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzntedhm hzntedtg hzntedxr hzntslpr hzplay; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"
for t in pdfinfo pdftotext pdftoppm; do command -v $t >/dev/null || e2e_fail "$t (poppler-utils) is not installed"; done

e2e_workspace

# ---- The installed system ----------------------------------------------------
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log" >&2; e2e_fail "install"; }
command_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/horizonet.desktop")
[ -n "$command_line" ] || e2e_fail "the desktop entry has no Exec line"
export PATH="$prefix/bin:$PATH"
export XDG_DATA_HOME=$tmp/xdg
work=$XDG_DATA_HOME/horizonet
delivered=$prefix/share/horizonet
programs=$prefix/lib/horizonet

# ---- The running program and its keys -------------------------------------------
win=
program=
typed=
# Waits for the window of program $1 (it replaces the one before), focuses it
# and notes the files as the program found them.
session() {
  program=$1
  win=$(e2e_wait_window "$program" 20) || { e2e_shot "$tmp/no-$program.png"; cat "$tmp/out.txt" >&2; e2e_fail "no $program window"; }
  e2e_focus "$win"
  typed=
  rm -rf "$tmp/ref" && cp -a "$work" "$tmp/ref"
}

# Window point of a frame pixel (the 4:3 picture fills the window).
to_window() {
  local geo w h
  geo=$(xdotool getwindowgeometry --shell "$win")
  w=$(echo "$geo" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geo" | sed -n 's/^HEIGHT=//p')
  echo $(( (2 * $1 + 1) * w / 1280 )) $(( (2 * $2 + 1) * h / 700 ))
}

# Sends keys in hzplay's syntax to the window and adds them to the keys of
# this program's run.
keys() {
  local s=$1 text= name
  typed+=$s
  flush() { if [ -n "$text" ]; then e2e_type "$text"; text=; fi; }
  while [ -n "$s" ]; do
    if [ "${s:0:1}" = "{" ] && [ "${s:0:3}" != "{{}" ]; then
      name=${s%%\}*}
      name=${name#\{}
      s=${s#*\}}
      flush
      case $name in
        Enter) e2e_key Return ;;
        Esc) e2e_key Escape ;;
        Bksp) e2e_key BackSpace ;;
        Tab | Up | Down | Left | Right | Home | End) e2e_key "$name" ;;
        Ins) e2e_key Insert ;;
        Del) e2e_key Delete ;;
        PgUp) e2e_key Prior ;;
        PgDn) e2e_key Next ;;
        F[0-9] | F10) e2e_key "$name" ;;
        Mouse\ *)
          read -r _ mx my mb <<<"$name"
          # shellcheck disable=SC2046
          xdotool mousemove --window "$win" $(to_window "$mx" "$my")
          if [ "$mb" -eq 0 ]; then xdotool mouseup 1 2>/dev/null || true; else xdotool mousedown 1; fi
          ;;
        *) e2e_fail "no xdotool form for {$name}" ;;
      esac
    else
      if [ "${s:0:3}" = "{{}" ]; then text+="{"; s=${s:3}; else text+=${s:0:1}; s=${s:1}; fi
    fi
  done
  flush
}

# ---- What the window shows --------------------------------------------------------
# The window's picture as the frame it shows (640 by 350, or 640 by 200 for
# the graph), one sample per frame pixel.
shot() {
  import -window "$win" "$tmp/$1-window.png" 2>/dev/null || return 1
  convert "$tmp/$1-window.png" -sample "640x${2:-350}!" "$tmp/$1.png" 2>/dev/null
}

# What hzplay shows after the keys typed so far, on a copy of the files as the
# running program found them: $tmp/$1/screen.png and screen.txt; the files the
# run left stay in $tmp/$1-dir.
reference() {
  rm -rf "$tmp/$1-dir" && cp -a "$tmp/ref" "$tmp/$1-dir"
  mkdir -p "$tmp/$1"
  (cd "$tmp/$1-dir" && "$programs/hzplay" --keys "$typed" --dump "$tmp/$1" "$program" >/dev/null 2>&1) || true
  [ -s "$tmp/$1/screen.png" ] || e2e_fail "hzplay made no screen for $program after $typed"
}

region_differs() {
  convert "$tmp/$1.png" -crop "$3" +repage "$tmp/$1-crop.png"
  convert "$tmp/$2/screen.png" -crop "$3" +repage "$tmp/$2-crop.png"
  compare -metric AE -fuzz 10% "$tmp/$1-crop.png" "$tmp/$2-crop.png" null: 2>&1 | cut -d' ' -f1
}

# expect NAME REGION SLACK [HEIGHT]: waits (up to 10 s) until the region
# (WxH+X+Y of the frame) of the window matches hzplay's picture for the keys
# so far but for at most SLACK pixels (a blinking cursor of a form covers
# 112); the reference is made again after each shot, so that both show the
# same minute of the clock. The window's frame is kept as NAME-frame.png.
expect() {
  local name=$1 region=$2 slack=$3 height=${4:-350} i n=
  for i in $(seq 50); do
    if shot now "$height"; then
      reference "$name"
      n=$(region_differs now "$name" "$region" || true)
      if [ -n "$n" ] && [ "${n%%.*}" -le "$slack" ] 2>/dev/null; then
        cp "$tmp/now.png" "$tmp/$name-frame.png"
        return 0
      fi
    fi
    sleep 0.1
  done
  echo "the window differs from hzplay's $name in $n pixels (after $typed)" >&2
  return 1
}
row_text() { sed -n "${2}p" "$tmp/$1/screen.txt" | sed 's/ *$//'; }
whole=640x350+0+0
command_row=640x14+0+28
header_row=640x14+0+0
dialog=480x154+80+126  # the main program's dialog box, rows 10 to 20
target_rows=640x28+0+308
below_header=640x308+0+42  # everything but the header (its clock shows seconds)
graph=640x200+0+0
dialog_text() { sed -n "${2}p" "$tmp/$1/screen.txt" | sed 's/[║ ]*$//; s/^ *║ *//'; }

# The files a step changed, with the copy that holds them as they should be.
declare -A expected_from=()

e2e_start_x
e2e_start_wm

# ---- First run and the introduction ---------------------------------------------
# shellcheck disable=SC2086
$command_line >"$tmp/out.txt" 2>&1 &
pid=$!
session hznt
for f in "$delivered"/*; do
  cmp -s "$f" "$work/$(basename "$f")" || e2e_fail "the launcher did not copy $(basename "$f")"
done
cmp -s "$delivered/hzntATL.DAT" "$work/hzntATL.DLV" || e2e_fail "the launcher kept no hzntATL.DLV"
[ "$(cat "$work/hzntmain.cfg")" = "$(printf 'N\r')" ] || e2e_fail "hzntmain.cfg written before a key"
expect intro "$whole" 3000 || e2e_fail "the introduction is not hzplay's"
keys " "
e2e_wait_file "$work/hzntmain.cfg" Y 10 || e2e_fail "the introduction did not go on after a key"
expect main "$command_row" 0 || e2e_fail "no main screen after the introduction"
expected_from[hzntmain.cfg]=main
echo "first run: the working directory prepared, the introduction shown, hzntmain.cfg holds Y"

# ---- PROMPT mode: a lookup -------------------------------------------------------
keys "mptG4ABC{Enter}{Enter}1{Enter}"
expect lookup "$target_rows" 0 || e2e_fail "the target lines of G4ABC are not hzplay's"
grep -q "Bearing=" "$tmp/lookup/screen.txt" || e2e_fail "hzplay found no target for G4ABC"
echo "lookup: $(row_text lookup 23)"
echo "        $(row_text lookup 24)"

# ---- ROAM mode: the target follows the mouse -------------------------------------
keys " mr{Mouse 480 200 0}"
expect roam "$target_rows" 0 || e2e_fail "the \"To:\" line does not follow the pointer to 480,200"
echo "roam:   $(row_text roam 23)"

# ---- A mouse button in ROAM mode: the estimate for the point ------------------------
keys "{Mouse 480 200 1}"
expect roam-estimate "$dialog" 0 || e2e_fail "a button in ROAM mode did not show the estimate"
echo "button: $(dialog_text roam-estimate 14)"
keys "{Mouse 480 200 0}"
expect roam-released "$dialog" 0 || e2e_fail "the estimate closed on the opening press's release"
keys "{Mouse 480 200 1}{Mouse 480 200 0}"
expect roam-closed "$dialog" 0 || e2e_fail "a second press did not close the estimate"
keys "mp"

# ---- U C H, U P, U S: the propagation screens for the target ------------------------
keys "mptG4ABC{Enter}{Enter}1{Enter} "
expect target-again "$target_rows" 0 || e2e_fail "the target lines of G4ABC are not hzplay's"
keys "uc"
expect estimate "$dialog" 0 || e2e_fail "the current estimate is not hzplay's"
echo "U C:    $(dialog_text estimate 12)"
echo "        $(dialog_text estimate 14)"
keys "h"
expect hour "$dialog" 0 || e2e_fail "\"H\" did not step the estimate an hour on"
echo "  H:    $(dialog_text hour 12)"
keys "{Esc}"
expect estimate-closed "$below_header" 0 || e2e_fail "Esc did not bring the map back"
keys "up"
expect prediction "$graph" 0 200 || e2e_fail "the 24-hour graph is not hzplay's"
keys " "
expect graph-closed "$below_header" 0 || e2e_fail "a key did not bring the main screen back after the graph"
keys "us"
expect sunspot "$dialog" 0 || e2e_fail "no sunspot screen"
keys "105{Enter}"
expect sunspot-taken "$dialog" 0 || e2e_fail "the sunspot box does not show the number taken"
keys " "
expect sunspot-set "$below_header" 0 || e2e_fail "the main screen is not back after the sunspot entry"
[ "$(od -An -tx1 "$work/hzntss#.DAT" | tr -d ' \n')" = 20313035200d0a ] ||
  e2e_fail "hzntss#.DAT holds $(od -An -c "$work/hzntss#.DAT"), not \" 105 \" CR LF"
expected_from[hzntss#.DAT]=sunspot-set
echo "U S:    hzntss#.DAT holds \" 105 \""

# ---- P A, P D: the bearing chart and the manual as PDFs ------------------------------
# Waits (up to $2 seconds) for the one complete PDF of the working directory
# whose name matches $1, and prints its path.
wait_pdf() {
  local i f
  for i in $(seq $(($2 * 20))); do
    f=$(ls "$work"/$1 2>/dev/null | head -n 1 || true)
    if [ -n "$f" ] && pdfinfo "$f" >/dev/null 2>&1; then
      echo "$f"
      return 0
    fi
    sleep 0.05
  done
  return 1
}
pages_of() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
keys "pa"
chart=$(wait_pdf 'bearing-chart-*.pdf' 30) || { cat "$tmp/out.txt" >&2; e2e_fail "P A made no bearing-chart PDF"; }
# The chart's bytes as the calculator gives them for the same files, and
# their PDF.
rm -rf "$tmp/chart-dir" && cp -a "$tmp/ref" "$tmp/chart-dir"
(cd "$tmp/chart-dir" && hzcalc chart >"$tmp/chart.prn") || e2e_fail "hzcalc chart failed"
want=$(hzcalc pdf "$tmp/chart.prn" "$tmp/chart-ref.pdf" | cut -d' ' -f1)
[ "$(pages_of "$chart")" = "$want" ] || e2e_fail "$(basename "$chart") has $(pages_of "$chart") pages, hzcalc's $want"
pdftotext -layout "$chart" "$tmp/chart.txt"
grep -q "Horizonet Antenna Bearings" "$tmp/chart.txt" || e2e_fail "the chart's PDF has no title"
grep -q "ENGLAND" "$tmp/chart.txt" || e2e_fail "the chart's PDF lists no ENGLAND"
pdftoppm -png -r 50 -f 1 -l 1 "$chart" "$tmp/chart-page"
keys " "
expect chart-closed "$below_header" 0 || e2e_fail "a key did not bring the main screen back after the chart"
echo "P A:    $(basename "$chart"), $want pages"
keys "pd"
manual=$(wait_pdf 'manual-*.pdf' 30) || e2e_fail "P D made no manual PDF"
breaks=$(tr -d '\r' <"$work/hzntdocm.doc" | grep -c '^~' || true)
[ "$(pages_of "$manual")" = "$((breaks + 1))" ] || e2e_fail "the manual's PDF has $(pages_of "$manual") pages for $breaks page breaks"
pdftotext -layout "$manual" "$tmp/manual.txt"
grep -q "update-atlas" "$tmp/manual.txt" || e2e_fail "the manual's PDF does not tell of hzcalc update-atlas"
keys " "
expect manual-closed "$below_header" 0 || e2e_fail "a key did not bring the main screen back after the manual"
echo "P D:    $(basename "$manual"), $((breaks + 1)) pages"

# ---- P C: the printer chooser, a printer, back in the main program --------------------
keys "pc"
session hzntslpr
expect printers "$whole" 200 || e2e_fail "the printer chooser's list is not hzplay's"
keys "2{Enter}"
reference chosen
[ "$(cat "$tmp/chosen/next.txt")" = hznt ] || e2e_fail "hzplay: the printer chooser did not start hznt"
e2e_wait_gone hzntslpr 20 || e2e_fail "the printer chooser did not end after the choice"
session hznt
cmp -s "$work/hzntprtr.cfg" "$tmp/chosen-dir/hzntprtr.cfg" || e2e_fail "hzntprtr.cfg differs from the scripted run's"
sed -n '10,18p' "$delivered/hzntprtr.def" | cmp -s - "$work/hzntprtr.cfg" || e2e_fail "hzntprtr.cfg is not printer 2's block"
expected_from[hzntprtr.cfg]=chosen
expect back-from-printers "$command_row" 0 || e2e_fail "no main screen after the printer chooser"
echo "P C:    $(head -n 1 "$work/hzntprtr.cfg" | tr -d '\r')"

# ---- F H: the home editor, a new call sign, the main program shows it -----------
keys "fh"
session hzntedhm
expect home "$whole" 200 || e2e_fail "the home editor's form is not hzplay's"
keys "K1XYZ       {Esc}"
reference home-written
[ "$(cat "$tmp/home-written/next.txt")" = hznt ] || e2e_fail "hzplay: the home editor did not start hznt after Esc"
e2e_wait_gone hzntedhm 20 || e2e_fail "the home editor did not end after Esc"
session hznt
cmp -s "$work/hzntHOME.DAT" "$tmp/home-written-dir/hzntHOME.DAT" || e2e_fail "hzntHOME.DAT differs from the scripted run's"
expected_from[hzntHOME.DAT]=home-written
expect new-call "$header_row" 0 || e2e_fail "the header does not show the new call sign as hzplay does"
grep -q "From: K1XYZ " "$tmp/new-call/screen.txt" || e2e_fail "hzplay: no K1XYZ in the header"
echo "home:   $(row_text new-call 1)"

# ---- F T: the atlas editor adds a record, the main program finds it ----------------
keys "ft"
session hzntedtg
expect search "$whole" 200 || e2e_fail "the atlas editor's search form is not hzplay's"
keys "{F2}"
expect add "$whole" 200 || e2e_fail "F2 did not open the add form"
keys "ZZ8{Enter}OCWHOLE SYSTEM ATOLL{Enter}160{Enter}30{Enter}W10{Enter}15{Enter}S31{Esc}"
expect added "$whole" 200 || e2e_fail "the add form after the save is not hzplay's"
keys "{F7}"
expect question "$whole" 200 || e2e_fail "F7 did not ask about the resort"
keys "y"
reference resorted
[ "$(cat "$tmp/resorted/next.txt")" = hznt ] || e2e_fail "hzplay: the editor did not start hznt after the resort"
e2e_wait_gone hzntedtg 20 || e2e_fail "the atlas editor did not end after the resort"
session hznt
for f in hzntATL.DAT hzntATL.IDX; do
  cmp -s "$work/$f" "$tmp/resorted-dir/$f" || e2e_fail "$f differs from the scripted run's"
  expected_from[$f]=resorted
done
keys "mpt{Enter}WHOLE SYSTEM ATOLL{Enter}1{Enter}"
expect atoll "$target_rows" 0 || e2e_fail "the main program does not show the new record as hzplay does"
grep -q "ZZ8.*WHOLE SYSTEM ATOLL.*160.30.W.*10.15.S" "$tmp/atoll/screen.txt" || e2e_fail "hzplay did not find the new record"
echo "atlas:  $(row_text atoll 23)"

# ---- F P: the cross-reference editor, a new code, the lookup uses it ----------------
# The chosen target's result waits for a key (the blank); PROMPT mode is on.
keys " tQZ1ABC{Enter}{Enter}"
expect before-code "$dialog" 0 || e2e_fail "the lookup of QZ1ABC is not hzplay's"
grep -q "Q1 Not Found" "$tmp/before-code/screen.txt" || e2e_fail "QZ1ABC finds places before its code is added"
keys " fp"
session hzntedxr
expect xref "$whole" 200 || e2e_fail "the cross-reference editor's form is not hzplay's"
keys "QZ{Enter}VE{Enter}{F1}"
reference xref-written
[ "$(cat "$tmp/xref-written/next.txt")" = hznt ] || e2e_fail "hzplay: the cross-reference editor did not start hznt after F1"
e2e_wait_gone hzntedxr 20 || e2e_fail "the cross-reference editor did not end after F1"
session hznt
cmp -s "$work/hzntATL.XRF" "$tmp/xref-written-dir/hzntATL.XRF" || e2e_fail "hzntATL.XRF differs from the scripted run's"
expected_from[hzntATL.XRF]=xref-written
keys "mptQZ1ABC{Enter}{Enter}"
expect after-code "$dialog" 0 || e2e_fail "the lookup of QZ1ABC through the new code is not hzplay's"
grep -q "records selected" "$tmp/after-code/screen.txt" || e2e_fail "hzplay: QZ1ABC finds nothing through the new code"
grep -q "ONTARIO" "$tmp/after-code/screen.txt" || e2e_fail "hzplay: QZ1ABC does not lead to the VE records"
echo "xref:   $(grep -m1 "records selected" "$tmp/after-code/screen.txt" | sed 's/^ *║ *//; s/ *║.*$//') for QZ1ABC"
keys "x{Enter}"

# ---- Leaving -----------------------------------------------------------------------
keys " xy"
for i in $(seq 500); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
kill -0 "$pid" 2>/dev/null && e2e_fail "hznt did not end after X Y"
wait "$pid" || e2e_fail "horizonet ended with status $?"
pid=
e2e_wait_gone hznt 5 || e2e_fail "the window stayed after the program ended"

# ---- The working directory afterwards -----------------------------------------------
# The files no step changes are as delivered, the changed ones as the scripted
# runs left them, and there is nothing else.
for f in "$delivered"/*; do
  name=$(basename "$f")
  if [ -n "${expected_from[$name]:-}" ]; then
    cmp -s "$work/$name" "$tmp/${expected_from[$name]}-dir/$name" ||
      e2e_fail "$name is not as the scripted run of step ${expected_from[$name]} left it"
  else
    cmp -s "$f" "$work/$name" || e2e_fail "$name changed, though no step should change it"
  fi
done
[ "$(od -An -c "$work/hzntmain.cfg" | tr -s ' ')" = " Y \r \n" ] || e2e_fail "hzntmain.cfg: $(od -c "$work/hzntmain.cfg")"
cmp -s "$delivered/hzntATL.DAT" "$work/hzntATL.DLV" || e2e_fail "hzntATL.DLV is not the delivered atlas"
extra=$(cd "$work" && ls -A | while read -r n; do
  # hznt.lck: the directory's lock file, left empty for the next chain.
  [ -e "$delivered/$n" ] || [ "$n" = hzntATL.DLV ] || [ "$n" = hznt.lck ] || [ "$n" = "$(basename "$chart")" ] ||
    [ "$n" = "$(basename "$manual")" ] || echo "$n"
done)
[ -z "$extra" ] || e2e_fail "files left in the working directory: $extra"
echo "whole system e2e: installed, started from its desktop entry, every step in the real window, the files as they should be"

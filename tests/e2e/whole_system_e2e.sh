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
# The user's documents folder, where "pdf" puts the PDFs.
export XDG_DOCUMENTS_DIR=$tmp/documents
mkdir -p "$XDG_DOCUMENTS_DIR"
work=$XDG_DATA_HOME/horizonet
delivered=$prefix/share/horizonet
programs=$prefix/lib/horizonet

# ---- The running program and its keys: tests/e2e/lib.sh (e2e_session, e2e_keys,
# e2e_expect and the regions); the references are rendered by the installed hzplay.
E2E_HZPLAY=$programs/hzplay

# The files a step changed, with the copy that holds them as they should be.
declare -A expected_from=()

e2e_start_x
e2e_start_wm

# ---- First run and the introduction ---------------------------------------------
# shellcheck disable=SC2086
$command_line >"$tmp/out.txt" 2>&1 &
pid=$!
e2e_session hznt "$work"
for f in "$delivered"/*; do
  cmp -s "$f" "$work/$(basename "$f")" || e2e_fail "the launcher did not copy $(basename "$f")"
done
cmp -s "$delivered/hzntATL.DAT" "$work/hzntATL.DLV" || e2e_fail "the launcher kept no hzntATL.DLV"
[ "$(cat "$work/hzntmain.cfg")" = "$(printf 'N\r')" ] || e2e_fail "hzntmain.cfg written before a key"
e2e_expect intro "$e2e_whole" 3000 || e2e_fail "the introduction is not hzplay's"
e2e_keys " "
e2e_wait_file "$work/hzntmain.cfg" Y 10 || e2e_fail "the introduction did not go on after a key"
e2e_expect main "$e2e_command_row" 0 || e2e_fail "no main screen after the introduction"
expected_from[hzntmain.cfg]=main
echo "first run: the working directory prepared, the introduction shown, hzntmain.cfg holds Y"

# ---- PROMPT mode: a lookup -------------------------------------------------------
e2e_keys "mptG4ABC{Enter}{Enter}1{Enter}"
e2e_expect lookup "$e2e_target_rows" 0 || e2e_fail "the target lines of G4ABC are not hzplay's"
grep -q "Bearing=" "$tmp/lookup/screen.txt" || e2e_fail "hzplay found no target for G4ABC"
echo "lookup: $(e2e_row_text lookup 23)"
echo "        $(e2e_row_text lookup 24)"

# ---- ROAM mode: the target follows the mouse -------------------------------------
e2e_keys " mr{Mouse 480 200 0}"
e2e_expect roam "$e2e_target_rows" 0 || e2e_fail "the \"To:\" line does not follow the pointer to 480,200"
echo "roam:   $(e2e_row_text roam 23)"

# ---- A mouse button in ROAM mode: the estimate for the point ------------------------
e2e_keys "{Mouse 480 200 1}"
e2e_expect roam-estimate "$e2e_dialog" 0 || e2e_fail "a button in ROAM mode did not show the estimate"
echo "button: $(e2e_dialog_text roam-estimate 14)"
e2e_keys "{Mouse 480 200 0}"
e2e_expect roam-released "$e2e_dialog" 0 || e2e_fail "the estimate closed on the opening press's release"
e2e_keys "{Mouse 480 200 1}{Mouse 480 200 0}"
e2e_expect roam-closed "$e2e_dialog" 0 || e2e_fail "a second press did not close the estimate"
e2e_keys "mp"

# ---- U C H, U P, U S: the propagation screens for the target ------------------------
e2e_keys "mptG4ABC{Enter}{Enter}1{Enter} "
e2e_expect target-again "$e2e_target_rows" 0 || e2e_fail "the target lines of G4ABC are not hzplay's"
e2e_keys "uc"
e2e_expect estimate "$e2e_dialog" 0 || e2e_fail "the current estimate is not hzplay's"
echo "U C:    $(e2e_dialog_text estimate 12)"
echo "        $(e2e_dialog_text estimate 14)"
e2e_keys "h"
e2e_expect hour "$e2e_dialog" 0 || e2e_fail "\"H\" did not step the estimate an hour on"
echo "  H:    $(e2e_dialog_text hour 12)"
e2e_keys "{Esc}"
e2e_expect estimate-closed "$e2e_below_header" 0 || e2e_fail "Esc did not bring the map back"
e2e_keys "up"
e2e_expect prediction "$e2e_graph" 0 200 || e2e_fail "the 24-hour graph is not hzplay's"
e2e_keys " "
e2e_expect graph-closed "$e2e_below_header" 0 || e2e_fail "a key did not bring the main screen back after the graph"
e2e_keys "us"
e2e_expect sunspot "$e2e_dialog" 0 || e2e_fail "no sunspot screen"
e2e_keys "105{Enter}"
e2e_expect sunspot-taken "$e2e_dialog" 0 || e2e_fail "the sunspot box does not show the number taken"
e2e_keys " "
e2e_expect sunspot-set "$e2e_below_header" 0 || e2e_fail "the main screen is not back after the sunspot entry"
[ "$(od -An -tx1 "$work/hzntss#.DAT" | tr -d ' \n')" = 20313035200d0a ] ||
  e2e_fail "hzntss#.DAT holds $(od -An -c "$work/hzntss#.DAT"), not \" 105 \" CR LF"
expected_from[hzntss#.DAT]=sunspot-set
echo "U S:    hzntss#.DAT holds \" 105 \""

# ---- P A, P D: the bearing chart and the manual as PDFs ------------------------------
e2e_keys "pa"
chart=$(e2e_wait_pdf "$XDG_DOCUMENTS_DIR" 'bearing-chart-*.pdf' 30) || { cat "$tmp/out.txt" >&2; e2e_fail "P A made no bearing-chart PDF"; }
# The chart's bytes as the calculator gives them for the same files, and
# their PDF.
rm -rf "$tmp/chart-dir" && cp -a "$tmp/ref" "$tmp/chart-dir"
(cd "$tmp/chart-dir" && hzcalc chart >"$tmp/chart.prn") || e2e_fail "hzcalc chart failed"
want=$(hzcalc pdf "$tmp/chart.prn" "$tmp/chart-ref.pdf" | cut -d' ' -f1)
[ "$(e2e_pages_of "$chart")" = "$want" ] || e2e_fail "$(basename "$chart") has $(e2e_pages_of "$chart") pages, hzcalc's $want"
pdftotext -layout "$chart" "$tmp/chart.txt"
grep -q "Horizonet Antenna Bearings" "$tmp/chart.txt" || e2e_fail "the chart's PDF has no title"
grep -q "ENGLAND" "$tmp/chart.txt" || e2e_fail "the chart's PDF lists no ENGLAND"
pdftoppm -png -r 50 -f 1 -l 1 "$chart" "$tmp/chart-page"
e2e_keys " "
e2e_expect chart-closed "$e2e_below_header" 0 || e2e_fail "a key did not bring the main screen back after the chart"
echo "P A:    $(basename "$chart"), $want pages"
e2e_keys "pd"
manual=$(e2e_wait_pdf "$XDG_DOCUMENTS_DIR" 'manual-*.pdf' 30) || e2e_fail "P D made no manual PDF"
breaks=$(tr -d '\r' <"$work/hzntdocm.doc" | grep -c '^~' || true)
[ "$(e2e_pages_of "$manual")" = "$((breaks + 1))" ] || e2e_fail "the manual's PDF has $(e2e_pages_of "$manual") pages for $breaks page breaks"
pdftotext -layout "$manual" "$tmp/manual.txt"
grep -q "update-atlas" "$tmp/manual.txt" || e2e_fail "the manual's PDF does not tell of hzcalc update-atlas"
e2e_keys " "
e2e_expect manual-closed "$e2e_below_header" 0 || e2e_fail "a key did not bring the main screen back after the manual"
echo "P D:    $(basename "$manual"), $((breaks + 1)) pages"

# ---- P C: the printer chooser, a printer, back in the main program --------------------
e2e_keys "pc"
e2e_session hzntslpr "$work"
e2e_expect printers "$e2e_whole" 200 || e2e_fail "the printer chooser's list is not hzplay's"
e2e_keys "2{Enter}"
e2e_reference chosen
[ "$(cat "$tmp/chosen/next.txt")" = hznt ] || e2e_fail "hzplay: the printer chooser did not start hznt"
e2e_wait_gone hzntslpr 20 || e2e_fail "the printer chooser did not end after the choice"
e2e_session hznt "$work"
cmp -s "$work/hzntprtr.cfg" "$tmp/chosen-dir/hzntprtr.cfg" || e2e_fail "hzntprtr.cfg differs from the scripted run's"
sed -n '10,18p' "$delivered/hzntprtr.def" | cmp -s - "$work/hzntprtr.cfg" || e2e_fail "hzntprtr.cfg is not printer 2's block"
expected_from[hzntprtr.cfg]=chosen
e2e_expect back-from-printers "$e2e_command_row" 0 || e2e_fail "no main screen after the printer chooser"
echo "P C:    $(head -n 1 "$work/hzntprtr.cfg" | tr -d '\r')"

# ---- F H: the home editor, a new call sign, the main program shows it -----------
e2e_keys "fh"
e2e_session hzntedhm "$work"
e2e_expect home "$e2e_whole" 200 || e2e_fail "the home editor's form is not hzplay's"
# Ctrl+End clears the rest of the old call sign after the new one.
e2e_keys "K1XYZ{CtrlEnd}{Esc}"
e2e_reference home-written
[ "$(cat "$tmp/home-written/next.txt")" = hznt ] || e2e_fail "hzplay: the home editor did not start hznt after Esc"
e2e_wait_gone hzntedhm 20 || e2e_fail "the home editor did not end after Esc"
e2e_session hznt "$work"
cmp -s "$work/hzntHOME.DAT" "$tmp/home-written-dir/hzntHOME.DAT" || e2e_fail "hzntHOME.DAT differs from the scripted run's"
expected_from[hzntHOME.DAT]=home-written
e2e_expect new-call "$e2e_header_row" 0 || e2e_fail "the header does not show the new call sign as hzplay does"
grep -q "From: K1XYZ " "$tmp/new-call/screen.txt" || e2e_fail "hzplay: no K1XYZ in the header"
echo "home:   $(e2e_row_text new-call 1)"

# ---- F T: the atlas editor adds a record, the main program finds it ----------------
e2e_keys "ft"
e2e_session hzntedtg "$work"
e2e_expect search "$e2e_whole" 200 || e2e_fail "the atlas editor's search form is not hzplay's"
e2e_keys "{F2}"
e2e_expect add "$e2e_whole" 200 || e2e_fail "F2 did not open the add form"
e2e_keys "ZZ8{Enter}OCWHOLE SYSTEM ATOLL{Enter}160{Enter}30{Enter}W10{Enter}15{Enter}S31{Esc}"
e2e_expect added "$e2e_whole" 200 || e2e_fail "the add form after the save is not hzplay's"
e2e_keys "{F7}"
e2e_expect question "$e2e_whole" 200 || e2e_fail "F7 did not ask about the resort"
e2e_keys "y"
e2e_reference resorted
[ "$(cat "$tmp/resorted/next.txt")" = hznt ] || e2e_fail "hzplay: the editor did not start hznt after the resort"
e2e_wait_gone hzntedtg 20 || e2e_fail "the atlas editor did not end after the resort"
e2e_session hznt "$work"
for f in hzntATL.DAT hzntATL.IDX; do
  cmp -s "$work/$f" "$tmp/resorted-dir/$f" || e2e_fail "$f differs from the scripted run's"
  expected_from[$f]=resorted
done
e2e_keys "mpt{Enter}WHOLE SYSTEM ATOLL{Enter}1{Enter}"
e2e_expect atoll "$e2e_target_rows" 0 || e2e_fail "the main program does not show the new record as hzplay does"
grep -q "ZZ8.*WHOLE SYSTEM ATOLL.*160.30.W.*10.15.S" "$tmp/atoll/screen.txt" || e2e_fail "hzplay did not find the new record"
echo "atlas:  $(e2e_row_text atoll 23)"

# ---- F P: the cross-reference editor, a new code, the lookup uses it ----------------
# The chosen target's result waits for a key (the blank); PROMPT mode is on.
e2e_keys " tQZ1ABC{Enter}{Enter}"
e2e_expect before-code "$e2e_dialog" 0 || e2e_fail "the lookup of QZ1ABC is not hzplay's"
grep -q "Q1 Not Found" "$tmp/before-code/screen.txt" || e2e_fail "QZ1ABC finds places before its code is added"
e2e_keys " fp"
e2e_session hzntedxr "$work"
e2e_expect xref "$e2e_whole" 200 || e2e_fail "the cross-reference editor's form is not hzplay's"
e2e_keys "QZ{Enter}VE{Enter}{F1}"
e2e_reference xref-written
[ "$(cat "$tmp/xref-written/next.txt")" = hznt ] || e2e_fail "hzplay: the cross-reference editor did not start hznt after F1"
e2e_wait_gone hzntedxr 20 || e2e_fail "the cross-reference editor did not end after F1"
e2e_session hznt "$work"
cmp -s "$work/hzntATL.XRF" "$tmp/xref-written-dir/hzntATL.XRF" || e2e_fail "hzntATL.XRF differs from the scripted run's"
expected_from[hzntATL.XRF]=xref-written
e2e_keys "mptQZ1ABC{Enter}{Enter}"
e2e_expect after-code "$e2e_dialog" 0 || e2e_fail "the lookup of QZ1ABC through the new code is not hzplay's"
grep -q "records selected" "$tmp/after-code/screen.txt" || e2e_fail "hzplay: QZ1ABC finds nothing through the new code"
grep -q "ONTARIO" "$tmp/after-code/screen.txt" || e2e_fail "hzplay: QZ1ABC does not lead to the VE records"
echo "xref:   $(grep -m1 "records selected" "$tmp/after-code/screen.txt" | sed 's/^ *║ *//; s/ *║.*$//') for QZ1ABC"
e2e_keys "x{Enter}"

# ---- Leaving -----------------------------------------------------------------------
e2e_keys " xy"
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

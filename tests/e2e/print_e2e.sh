#!/usr/bin/env bash
# Printing in a real window, driven with xdotool, on the delivered default
# destination (pdf):
#   - "P" "A": the bearing chart becomes bearing-chart-<date>-<time>.pdf in
#     the working directory; the dialog box names it; a key returns to the map;
#     the PDF has the pages and the lines of the chart that hzcalc makes;
#   - "P" "D": the manual becomes manual-<date>-<time>.pdf, a page for each
#     page of hzntdocm.doc;
#   - "P" "C": the printer chooser hzntslpr opens in place of hznt, and "X"
#     brings the main program back;
#   - "X" "Y" ends the program.
#   tests/e2e/print_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzntslpr hzcalc; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
for t in pdfinfo pdftotext pdftoppm; do command -v $t >/dev/null || e2e_fail "$t (poppler-utils) is not installed"; done

e2e_workspace

mkdir "$tmp/work"
cp "$data"/* "$tmp/work/"
printf 'Y\r\n' >"$tmp/work/hzntmain.cfg"
cd "$tmp/work"
# The user's documents folder, ~/Documents, is where the PDFs go.
export HOME=$tmp/home
unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME
mkdir -p "$HOME/Documents"

# What the chart's bytes make as a PDF, from the calculator.
"$bin/hzcalc" chart >"$tmp/chart.prn" || e2e_fail "hzcalc chart failed"
want_pages=$("$bin/hzcalc" pdf "$tmp/chart.prn" "$tmp/chart-ref.pdf" | cut -d' ' -f1)

e2e_start_x
e2e_start_wm
"$bin/hznt" >"$tmp/out.txt" 2>&1 &
pid=$!
e2e_session hznt "$tmp/work"
# In ROAM mode the target lines follow the pointer, which hzplay does not
# have where the window has it: the steps look at the dialog box and the
# command line.
e2e_expect main "$e2e_command_row" 0 || e2e_fail "no main screen after the opening picture"

# The bearing chart.
e2e_keys "p"
e2e_expect print-menu "$e2e_dialog" 0 || e2e_fail "no print menu after P"
e2e_keys "a"
chart=$(e2e_wait_pdf "$HOME/Documents" 'bearing-chart-*.pdf' 30) || { cat "$tmp/out.txt" >&2; e2e_fail "no bearing-chart PDF"; }
chart=${chart#./}
e2e_shot "$tmp/chart-dialog.png"
[ "$(e2e_pages_of "$chart")" = "$want_pages" ] || e2e_fail "$chart has $(e2e_pages_of "$chart") pages, hzcalc's $want_pages"
pdftotext -layout "$chart" "$tmp/chart.txt"
grep -q "Horizonet Antenna Bearings" "$tmp/chart.txt" || e2e_fail "no title in $chart"
grep -q "°" "$tmp/chart.txt" || e2e_fail "no degree sign in $chart"
grep -Eq "[0-9]\.[0-9]{2}° " "$tmp/chart.txt" || e2e_fail "no bearing in degrees and hundredths in $chart"
grep -q "PREFIX" "$tmp/chart.txt" || e2e_fail "no column header in $chart"
pdftoppm -png -r 50 -f 1 -l 1 "$chart" "$tmp/chart-page"
e2e_keys " "
e2e_expect chart-closed "$e2e_dialog" 0 || e2e_fail "a key did not bring the map back after the chart"
e2e_session_again "$tmp/work"

# The manual.
e2e_keys "p"
e2e_expect print-menu-again "$e2e_dialog" 0 || e2e_fail "no print menu after P"
e2e_keys "d"
manual=$(e2e_wait_pdf "$HOME/Documents" 'manual-*.pdf' 30) || e2e_fail "no manual PDF"
manual=${manual#./}
breaks=$(tr -d '\r' <hzntdocm.doc | grep -c '^~' || true)
[ "$(e2e_pages_of "$manual")" = "$((breaks + 1))" ] || e2e_fail "$manual has $(e2e_pages_of "$manual") pages for $breaks page breaks"
pdftotext -layout "$manual" "$tmp/manual.txt"
grep -q "User's manual" "$tmp/manual.txt" || e2e_fail "the manual's PDF lacks its title"
e2e_keys " "
e2e_expect manual-closed "$e2e_dialog" 0 || e2e_fail "a key did not bring the map back after the manual"
e2e_session_again "$tmp/work"

# The printer chooser and back.
e2e_keys "p"
e2e_expect print-menu-last "$e2e_dialog" 0 || e2e_fail "no print menu after P"
e2e_keys "c"
e2e_session hzntslpr "$tmp/work"
e2e_expect chooser "$e2e_whole" 112 || e2e_fail "the printer chooser is not hzplay's"
e2e_keys "x{Enter}"
e2e_session hznt "$tmp/work"
e2e_expect main-again "$e2e_command_row" 0 || e2e_fail "no main screen back from hzntslpr"

e2e_keys "x"
e2e_expect exit-question "$e2e_dialog" 0 || e2e_fail "X did not ask whether to leave"
e2e_keys "y"
e2e_wait_exit "$pid" 5 || e2e_fail "hznt did not end after X Y"
pid=
[ -z "$(ls -a "$HOME/Documents" | grep "^\.hz-rewrite-" || true)" ] || e2e_fail "a temporary PDF is left behind"
[ -z "$(ls ./*.pdf 2>/dev/null || true)" ] || e2e_fail "a PDF went to the working directory, not ~/Documents"
echo "print e2e: $chart ($want_pages pages), $manual ($((breaks + 1)) pages), P C and back"

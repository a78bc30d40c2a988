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

# Waits (up to $2 seconds) for one file matching the pattern $1; prints it.
wait_pdf() {
  local i f
  for i in $(seq $(($2 * 20))); do
    f=$(ls $1 2>/dev/null | head -n 1 || true)
    # Complete once renamed into place: the temporary name differs.
    if [ -n "$f" ] && pdfinfo "$f" >/dev/null 2>&1; then
      echo "$f"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

pages_of() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }

# What the chart's bytes make as a PDF, from the calculator.
"$bin/hzcalc" chart >"$tmp/chart.prn" || e2e_fail "hzcalc chart failed"
want_pages=$("$bin/hzcalc" pdf "$tmp/chart.prn" "$tmp/chart-ref.pdf" | cut -d' ' -f1)

e2e_start_x
e2e_start_wm
"$bin/hznt" >"$tmp/out.txt" 2>&1 &
pid=$!
win=$(e2e_wait_window hznt 20) || e2e_fail "no hznt window"
e2e_focus "$win"
sleep 1.5  # the opening picture

# The bearing chart.
e2e_type "p"
sleep 0.3
e2e_type "a"
chart=$(wait_pdf 'bearing-chart-*.pdf' 30) || { cat "$tmp/out.txt" >&2; e2e_fail "no bearing-chart PDF"; }
sleep 0.5
e2e_shot "$tmp/chart-dialog.png"
[ "$(pages_of "$chart")" = "$want_pages" ] || e2e_fail "$chart has $(pages_of "$chart") pages, hzcalc's $want_pages"
pdftotext -layout "$chart" "$tmp/chart.txt"
grep -q "Horizonet Antenna Bearings" "$tmp/chart.txt" || e2e_fail "no title in $chart"
grep -q "°" "$tmp/chart.txt" || e2e_fail "no degree sign in $chart"
grep -Eq "[0-9]\.[0-9]{2}° " "$tmp/chart.txt" || e2e_fail "no bearing in degrees and hundredths in $chart"
grep -q "PREFIX" "$tmp/chart.txt" || e2e_fail "no column header in $chart"
pdftoppm -png -r 50 -f 1 -l 1 "$chart" "$tmp/chart-page"
e2e_key space
sleep 0.5

# The manual.
e2e_type "p"
sleep 0.3
e2e_type "d"
manual=$(wait_pdf 'manual-*.pdf' 30) || e2e_fail "no manual PDF"
breaks=$(tr -d '\r' <hzntdocm.doc | grep -c '^~' || true)
[ "$(pages_of "$manual")" = "$((breaks + 1))" ] || e2e_fail "$manual has $(pages_of "$manual") pages for $breaks page breaks"
pdftotext -layout "$manual" "$tmp/manual.txt"
grep -q "User's manual" "$tmp/manual.txt" || e2e_fail "the manual's PDF lacks its title"
e2e_key space
sleep 0.5

# The printer chooser and back.
e2e_type "p"
sleep 0.3
e2e_type "c"
sel=$(e2e_wait_window hzntslpr 20) || e2e_fail "no hzntslpr window after P C"
e2e_focus "$sel"
sleep 0.5
e2e_type "x"
e2e_key Return
win=$(e2e_wait_window hznt 20) || e2e_fail "hznt did not come back from hzntslpr"
e2e_focus "$win"
sleep 1.5

e2e_type "x"
sleep 0.3
e2e_type "y"
for i in $(seq 500); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
kill -0 "$pid" 2>/dev/null && e2e_fail "hznt did not end after X Y"
pid=
[ -z "$(ls -a | grep "^\.hz-rewrite-" || true)" ] || e2e_fail "a temporary PDF is left behind"
echo "print e2e: $chart ($want_pages pages), $manual ($((breaks + 1)) pages), P C and back"

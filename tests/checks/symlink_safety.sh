#!/usr/bin/env bash
# Nothing outside the working directory is ever written.
#
# A table of every name the programs write, each planted as a symbolic link
# (relative, as an unpacked archive brings it) to a file outside the
# directory, in the program's own spelling and in another letter case. The
# writer then runs as a user runs it, and afterwards:
#   - the outside file holds every byte it held before;
#   - by the row's outcome, the program either refused with a message that
#     names the link (refused), or the name now holds the program's own plain
#     file in one spelling (replaced: a rename replaces the link; cleared: a
#     work file's every spelling is removed and the file made anew).
# Case rows plant the link beside other spellings as well, as in a directory
# copied from a system that ignores letter case.
#   tests/checks/symlink_safety.sh BIN_DIR
set -uo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$here/data
export LC_ALL=C
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
rows=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
HZPLAY=("$bin/hzplay" --clock "2026-06-21 12:00:00")

# The outside file: for a data file a copy of the delivered one (so that the
# program reading through the link finds what it needs), else some bytes.
victim_bytes() {  # victim_bytes NAME
  local delivered
  if [ "$1" = hzntmain.cfg ]; then printf 'N\r\n'; return; fi
  delivered=$(cd "$data" && ls | grep -ix -- "$1" | head -1)
  if [ -n "$delivered" ]; then cat "$data/$delivered"; else printf 'the outside file\n'; fi
}

# The writers, by name: each runs in the current directory, its output (the
# screen dump and standard error) in out.txt.
run_hznt() { "${HZPLAY[@]}" --keys '' --dump ../dump hznt 2>../err.txt; cat ../dump/screen.txt ../err.txt >../out.txt; }
run_intro() {  # the flag N (read through the link) turns to Y
  "${HZPLAY[@]}" --keys ' ' --dump ../dump hznt 2>../err.txt; cat ../dump/screen.txt ../err.txt >../out.txt
}
run_sunspot() { "${HZPLAY[@]}" --keys 'us150{Enter}' --dump ../dump hznt 2>../err.txt; cat ../dump/screen.txt ../err.txt >../out.txt; }
run_home() { "${HZPLAY[@]}" --keys 'K3ABC       {Esc}' --dump ../dump hzntedhm 2>../err.txt; cat ../dump/screen.txt ../err.txt >../out.txt; }
run_xref() { "${HZPLAY[@]}" --keys 'QQ{Enter}W{Enter}{F1}' --dump ../dump hzntedxr 2>../err.txt; cat ../dump/screen.txt ../err.txt >../out.txt; }
run_printer() { "${HZPLAY[@]}" --keys '2{Enter}' --dump ../dump hzntslpr 2>../err.txt; cat ../dump/screen.txt ../err.txt >../out.txt; }
run_record() {  # the atlas editor saves record 1
  "${HZPLAY[@]}" --keys '{Enter}{Enter}{Enter}SAVED{Esc}' --dump ../dump hzntedtg 2>../err.txt
  cat ../dump/screen.txt ../err.txt >../out.txt
}
run_resort() { "${HZPLAY[@]}" --keys '{F7}y' --dump ../dump hzntedtg 2>../err.txt; cat ../dump/screen.txt ../err.txt >../out.txt; }
run_reindex() { "$bin/hzcalc" reindex >../out.txt 2>&1; }
run_update() { "$bin/hzcalc" update-atlas /usr/share/hamradio-files/cty.dat >../out.txt 2>&1; }
run_pdf() { "$bin/hzcalc" chart >../chart.prn 2>/dev/null && "$bin/hzcalc" pdf ../chart.prn chart.pdf >../out.txt 2>&1; }

# NAME             WRITER   OUTCOME   SPELLINGS (all: also in another case;
#                                     exact: the name is used as it is written)
table="
index.ovf          hznt     cleared   all
.hz-rewrite-Ab12Cd hznt     cleared   exact
hznt.lck           hznt     refused   exact
hzntmain.cfg       intro    replaced  all
hzntss#.DAT        sunspot  replaced  all
hzntHOME.DAT       home     replaced  all
hzntATL.XRF        xref     replaced  all
hzntprtr.cfg       printer  replaced  all
hzntATL.DAT        record   refused   all
hzntATL.SRT        resort   cleared   all
hzntATL.IXN        resort   cleared   all
hzntATL.DAT        resort   replaced  all
hzntATL.IDX        resort   replaced  all
hzntATL.SRT        reindex  cleared   all
hzntATL.IXN        reindex  cleared   all
hzntATL.DAT        reindex  replaced  all
hzntATL.IDX        reindex  replaced  all
hznt.lck           reindex  refused   exact
hzntUPD.DAT        update   cleared   all
hzntUPD.IDX        update   cleared   all
hzntUPD.XRF        update   cleared   all
hzntUPD.DLV        update   cleared   all
hzntATL.DLV        update   replaced  all
chart.pdf          pdf      replaced  exact
"

# Another spelling of a name: its first letter's case turned round.
other_case() { printf '%s' "${1:0:1}" | tr 'a-zA-Z' 'A-Za-z'; printf '%s' "${1:1}"; }

while read -r name writer outcome spellings; do
  [ -n "$name" ] || continue
  for spelling in exact case several; do
    [ "$spellings" = all ] || [ "$spelling" = exact ] || continue
    rows=$((rows + 1))
    row=$tmp/row$rows
    mkdir -p "$row/work" "$row/outside"
    cd "$row/work" || exit 1
    cp "$data"/* .
    printf 'Y\r\n' >hzntmain.cfg
    [ "$writer" = update ] && cp "$data/hzntATL.DAT" hzntATL.DLV
    victim_bytes "$name" >../outside/victim
    cp ../outside/victim ../victim.before
    link=$name
    [ "$spelling" = exact ] || link=$(other_case "$name")
    rm -f -- "$name" "$link"
    if [ "$spelling" = several ]; then
      # Several spellings, none of them the exact one, the link the one that
      # sorts last (all capitals, all small letters, the first or the last
      # letter's case turned round). Only work files (cleared in every
      # spelling) are tried so: a data file spelled in several ways is
      # refused for that.
      [ "$outcome" = cleared ] || continue
      spellings_of=$(printf '%s\n' "$(printf '%s' "$name" | tr 'a-z' 'A-Z')" "$(printf '%s' "$name" | tr 'A-Z' 'a-z')" \
        "$(other_case "$name")" "${name%?}$(printf '%s' "${name: -1}" | tr 'a-zA-Z' 'A-Za-z')" |
        grep -vxF -- "$name" | sort -u)
      link=$(tail -1 <<<"$spellings_of")
      for plain in $(grep -vxF -- "$link" <<<"$spellings_of"); do victim_bytes "$name" >"$plain"; done
    fi
    ln -s ../outside/victim "$link"
    touch -d '1 hour ago' -h "$link"
    what="$name as a link ($link, $spelling) for the $writer writer"
    "run_$writer"
    if ! cmp -s ../victim.before ../outside/victim; then
      fail "$what: the outside file was written"
    fi
    case $outcome in
      refused)
        grep -qF -- "$link" ../out.txt || fail "$what: no refusal naming $link ($(head -c 300 ../out.txt))"
        [ -L "$link" ] || fail "$what: the link was removed though refused"
        ;;
      replaced | cleared)
        left=$(ls -A | grep -ix -- "$name" | tr '\n' ' ')
        for f in $(ls -A | grep -ix -- "$name"); do
          [ -L "$f" ] && fail "$what: $f is still a link ($(head -c 300 ../out.txt))"
        done
        if [ "$outcome" = replaced ] && [ "$(ls -A | grep -icx -- "$name")" != 1 ]; then
          fail "$what: not one plain file at the name: $left ($(head -c 300 ../out.txt))"
        fi
        ;;
    esac
  done
done <<<"$table"

if [ "$failures" -gt 0 ]; then
  echo "symlink_safety: $failures of $rows rows failed" >&2
  exit 1
fi
echo "symlink_safety: $rows rows, nothing written outside the directory"

#!/usr/bin/env bash
# One program chain owns a working directory at a time; readers beside it
# change nothing.
#   - a second hznt (or a writer of hzcalc) started while a hznt runs ends at
#     once with "Another Horizonet program is using this directory (process
#     PID)", status 1, and every file of the directory is as it was;
#   - a loop of hzcalc lookup beside home-editor saves and atlas-editor
#     resorts: every save and every resort lands;
#   - two hzcalc reindex at once, round after round: each ends well or is
#     refused with the message, and the atlas and its index are a pair after
#     every round.
# Loops are bounded; every wait is for a condition.
#   tests/checks/one_owner.sh BIN_DIR
set -uo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$here/data
export LC_ALL=C
tmp=$(mktemp -d)
holder=""
lookups=""
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null
  [ -n "$lookups" ] && kill "$lookups" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
HZPLAY=("$bin/hzplay" --clock "2026-06-21 12:00:00")

fresh() {  # fresh DIR: a working directory as delivered, past the introduction
  rm -rf "$1"
  mkdir -p "$1"
  cp "$data"/* "$1"
  printf 'Y\r\n' >"$1/hzntmain.cfg"
}

# Every file of the directory with its inode and content, one a line.
snapshot() { (cd "$1" && for f in $(ls -A | sort); do echo "$f $(stat -c %i "$f") $(md5sum <"$f")"; done); }

# Waits (bounded) until the command succeeds.
wait_for() {  # wait_for WHAT COMMAND...
  local what=$1 i
  shift
  for ((i = 0; i < 500; i++)); do
    "$@" && return 0
    sleep 0.02
  done
  fail "gave up waiting for $what"
  return 1
}

# Whether process PID holds no file of the directory open but its lock.
started_up() {  # started_up PID DIR
  local fd target
  [ -e "$2/index.ovf" ] || return 1
  for fd in /proc/"$1"/fd/*; do
    target=$(readlink "$fd" 2>/dev/null) || continue
    case $target in "$2"/index.ovf) return 1 ;; esac
  done
  return 0
}

# ---- A second program beside a running hznt ---------------------------------
d=$tmp/busy
fresh "$d"
cd "$d" || exit 1
# hznt waits for keys for up to 30 s of real time, then the script ends.
"$bin/hzplay" --keys '{Wait 30000}' hznt >/dev/null 2>&1 &
holder=$!
if wait_for "hznt to start up" started_up "$holder" "$d"; then
  before=$(snapshot "$d")
  rows="hznt hzntedhm hzntedtg hzntedxr hzntslpr reindex update-atlas"
  for program in $rows; do
    rm -rf "$tmp/dump"
    rc=0
    case $program in
      reindex) "$bin/hzcalc" reindex >"$tmp/out" 2>"$tmp/err" || rc=$? ;;
      update-atlas) "$bin/hzcalc" update-atlas /usr/share/hamradio-files/cty.dat >"$tmp/out" 2>"$tmp/err" || rc=$? ;;
      *)
        "${HZPLAY[@]}" --keys '{Esc}{Esc}' --dump "$tmp/dump" "$program" >"$tmp/out" 2>"$tmp/err" || rc=$?
        [ "$(cat "$tmp/dump/status.txt" 2>/dev/null)" = busy ] ||
          fail "second $program: status '$(cat "$tmp/dump/status.txt" 2>/dev/null)', not busy"
        grep -q "Another Horizonet program is using this directory (process $holder)" "$tmp/dump/screen.txt" ||
          fail "second $program: the screen does not say who uses the directory"
        ;;
    esac
    [ "$rc" = 1 ] || fail "second $program: status $rc, not 1"
    grep -q "Another Horizonet program is using this directory (process $holder)" "$tmp/err" ||
      fail "second $program: says '$(head -c 200 "$tmp/err")'"
    [ "$(snapshot "$d")" = "$before" ] || fail "second $program: the directory changed"
  done
  # A reader runs beside it and changes nothing either.
  "$bin/hzcalc" lookup VE3ABC >"$tmp/out" 2>"$tmp/err" || fail "lookup beside hznt: $(cat "$tmp/err")"
  grep -q ONTARIO "$tmp/out" || fail "lookup beside hznt finds no Ontario: $(head -c 200 "$tmp/out")"
  [ "$(snapshot "$d")" = "$before" ] || fail "lookup beside hznt: the directory changed"
fi
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
holder=""
# Once it is gone, the next program starts.
rm -rf "$tmp/dump"
"${HZPLAY[@]}" --keys '' --dump "$tmp/dump" hznt >/dev/null 2>&1
[ "$(cat "$tmp/dump/status.txt")" = keys-used-up ] || fail "hznt after the first: $(cat "$tmp/dump/status.txt")"

# ---- Lookups beside the editors' saves ----------------------------------------
d=$tmp/beside
fresh "$d"
cd "$d" || exit 1
# A reader loop, bounded, until the saves are done.
(
  for ((i = 0; i < 5000; i++)); do
    [ -e "$tmp/saving" ] || break
    "$bin/hzcalc" lookup VE3ABC >/dev/null 2>>"$tmp/lookup.err"
  done
) &
lookups=$!
touch "$tmp/saving"
saves=0
for ((n = 0; n < 40; n++)); do
  call=$(printf 'K%dAB' "$n")
  rm -rf "$tmp/dump"
  "${HZPLAY[@]}" --keys "$(printf '%-12s' "$call"){Esc}" --dump "$tmp/dump" hzntedhm >/dev/null 2>&1
  if [ "$(cat "$tmp/dump/status.txt")" != start ] || ! grep -q "^$call," hzntHOME.DAT; then
    fail "home editor save $n beside lookups: '$(cat "$tmp/dump/status.txt")' $(sed -n 1,3p "$tmp/dump/screen.txt" | tr -s ' ')"
  else
    saves=$((saves + 1))
  fi
done
for ((n = 0; n < 10; n++)); do
  rm -rf "$tmp/dump"
  "${HZPLAY[@]}" --keys '{F7}y' --dump "$tmp/dump" hzntedtg >/dev/null 2>&1
  if [ "$(cat "$tmp/dump/status.txt")" != start ]; then
    fail "atlas editor resort $n beside lookups: '$(cat "$tmp/dump/status.txt")' $(sed -n 1,3p "$tmp/dump/screen.txt" | tr -s ' ')"
  fi
done
rm -f "$tmp/saving"
wait "$lookups"
lookups=""
if [ -s "$tmp/lookup.err" ]; then fail "lookups beside the editors: $(sort -u "$tmp/lookup.err" | head -3)"; fi
[ -z "$(ls -A | grep -ix 'index.ovf')" ] || fail "the lookups left index.ovf"

# ---- Two reindex at once ------------------------------------------------------
d=$tmp/pair
fresh "$d"
cd "$d" || exit 1
# A larger atlas, so that the two overlap: the delivered records three times.
perl -e 'binmode STDIN; binmode STDOUT; local $/ = \76; my @r = <STDIN>;
  for my $k (0 .. 2) { for my $x (@r) { my $y = $x; substr($y, 30, 5) = sprintf("%5d", $k) if $k; print $y } }' \
  <"$data/hzntATL.DAT" >hzntATL.DAT
"$bin/hzcalc" reindex >/dev/null
mkdir -p "$tmp/reference"
cp hzntATL.DAT hzntATL.IDX "$tmp/reference"
refused=0
for ((round = 0; round < 20; round++)); do
  "$bin/hzcalc" reindex >"$tmp/a.out" 2>"$tmp/a.err" &
  a=$!
  "$bin/hzcalc" reindex >"$tmp/b.out" 2>"$tmp/b.err" &
  b=$!
  for p in "$a:a" "$b:b"; do
    rc=0
    wait "${p%%:*}" || rc=$?
    which=${p##*:}
    if [ "$rc" = 1 ] && grep -q "Another Horizonet program is using this directory" "$tmp/$which.err"; then
      refused=$((refused + 1))
    elif [ "$rc" != 0 ]; then
      fail "round $round: a reindex ends with $rc: $(head -c 200 "$tmp/$which.err")"
    fi
  done
  if ! cmp -s hzntATL.DAT "$tmp/reference/hzntATL.DAT" || ! cmp -s hzntATL.IDX "$tmp/reference/hzntATL.IDX"; then
    fail "round $round: the atlas and its index are no longer the pair"
    break
  fi
  [ -z "$(ls -A | grep -iE '^hzntatl\.(srt|ixn)$')" ] || fail "round $round: work files left"
done

if [ "$failures" -gt 0 ]; then
  echo "one_owner: $failures failures" >&2
  exit 1
fi
echo "one_owner: a second program refused, $saves saves and 10 resorts beside lookups, 20 rounds of two reindex ($refused refused)"

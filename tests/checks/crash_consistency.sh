#!/usr/bin/env bash
# Crash consistency of the writers of the working directory.
#
# Each writer runs under strace fault injection and is killed (SIGKILL) at
# each of its write, fsync, rename and unlink calls in turn, then failed with
# "no space left on device" at each of its writes. After every such run:
#   - each file the writer replaces is whole: the old version or the new one;
#   - after a failed (not killed) run no work file of the writer is left;
#   - the next program started there (the main program, headless) tidies what
#     the killed one left (no rewrite temporary, no resort work file remains),
#     starts without a fault, and then the atlas data file and its index are
#     a pair (both old or both new) and the files the writer replaces are
#     still whole.
#
# A writer is a function writer_NAME that sets, in the working directory it
# is called in, the old state, and the variables
#   RUN       the writer's command line (run with eval in that directory)
#   WHOLE     files that must be the old or the new version at every moment
#   PAIR      files that must change together ("" when none)
#   REMADE    work files the next run makes anew (compared with a run that
#             was not disturbed)
# and whose name is listed in WRITERS. The new version of every file is what
# an undisturbed run of RUN leaves. To add one (an editor's record writes, a
# PDF job), write its function with the keys that make the program write
# (hzplay's key syntax) and add its name below.
#   tests/checks/crash_consistency.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$here/data
export LC_ALL=C

if ! command -v strace >/dev/null; then
  echo "crash_consistency: strace is missing (tools/setup.sh installs it)" >&2
  exit 1
fi
if ! strace -qq -o /dev/null -e trace=none true 2>/dev/null; then
  echo "crash_consistency: strace cannot trace here (ptrace not permitted)" >&2
  exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

HZPLAY="'$bin/hzplay' --clock '2026-06-21 12:00:00'"

# The delivered records and a few more past the indexed ones, as the atlas
# editor adds them: the index names only the delivered ones.
atlas_with_additions() {
  cp "$data/hzntATL.DAT" "$data/hzntATL.IDX" .
  perl -e 'binmode STDIN; binmode STDOUT; local $/ = \76; my @r = <STDIN>;
    for my $k (1 .. 3) { my $x = $r[$k * 97]; substr($x, 12, 25) = sprintf("%-25s", "ADDED PLACE $k"); print $x }' \
    <"$data/hzntATL.DAT" >>hzntATL.DAT
}

writer_mainconfig() {
  cp "$data"/* .
  printf 'N\r\n' >hzntmain.cfg
  RUN="$HZPLAY --keys ' ' hznt"  # the introduction, a key, the flag written
  WHOLE="hzntmain.cfg"
  PAIR=""
  REMADE=""
}

writer_printer() {
  cp "$data"/* .
  printf 'Y\r\n' >hzntmain.cfg  # the next start goes past the introduction
  RUN="$HZPLAY --keys '2{Enter}' hzntslpr"  # printer 2 chosen
  WHOLE="hzntprtr.cfg"
  PAIR=""
  REMADE=""
}

writer_resort() {
  cp "$data"/* .
  printf 'Y\r\n' >hzntmain.cfg
  atlas_with_additions
  RUN="'$bin/hzcalc' reindex"
  WHOLE="hzntATL.DAT hzntATL.IDX"
  PAIR="hzntATL.DAT hzntATL.IDX"
  REMADE=""
}

writer_sunspot() {
  cp "$data"/* .
  printf 'Y\r\n' >hzntmain.cfg
  RUN="$HZPLAY --keys 'us150{Enter}' hznt"  # U S: the sunspot number 150 entered
  WHOLE="hzntss#.DAT"
  PAIR=""
  REMADE=""
}

writer_home() {
  cp "$data"/* .
  printf 'Y\r\n' >hzntmain.cfg
  RUN="$HZPLAY --keys 'K3ABC       {Esc}' hzntedhm"  # a new call sign saved
  WHOLE="hzntHOME.DAT"
  PAIR=""
  REMADE=""
}

writer_xref() {
  cp "$data"/* .
  printf 'Y\r\n' >hzntmain.cfg
  RUN="$HZPLAY --keys 'QQ{Enter}W{Enter}{F1}' hzntedxr"  # a translation QQ to W saved
  WHOLE="hzntATL.XRF"
  PAIR=""
  REMADE=""
}

# The atlas editor's resort (F7, then "y"), the same pair as hzcalc reindex.
writer_editor_resort() {
  writer_resort
  RUN="$HZPLAY --keys '{F7}y' hzntedtg"
}

writer_overflow() {
  cp "$data"/* .
  printf 'Y\r\n' >hzntmain.cfg
  # More than 1000 index entries: the rest go to index.ovf at every start.
  perl -e 'binmode STDIN; binmode STDOUT; local $/ = \76; my @r = <STDIN>;
    for my $k (0 .. 2) { for my $x (@r) { my $y = $x; substr($y, 30, 5) = sprintf("%5d", $k) if $k; print $y } }' \
    <"$data/hzntATL.DAT" >hzntATL.DAT
  "$bin/hzcalc" reindex >/dev/null
  RUN="$HZPLAY --keys '' hznt"
  WHOLE="hzntATL.DAT hzntATL.IDX"
  PAIR=""
  REMADE="index.ovf"
}

WRITERS="mainconfig sunspot printer home xref resort editor_resort overflow"
KILL_CALLS="write pwrite64 fsync fdatasync rename renameat renameat2 unlink unlinkat"
LEFTOVERS='^\.hz-rewrite-[A-Za-z0-9]{6}$|^hzntatl\.(srt|ixn)$'

# Files of the working directory a writer leaves behind that are none of ours.
leftovers() {
  ls -A "$1" | tr 'A-Z' 'a-z' | grep -E "$LEFTOVERS" || true
}

# Whether file f of directory d is the old or the new version (both may lack it).
same_file() {  # same_file DIR_A DIR_B FILE
  if [ -e "$1/$3" ] || [ -e "$2/$3" ]; then cmp -s "$1/$3" "$2/$3"; else return 0; fi
}

check_whole() {  # check_whole NAME DIR WHAT
  local f
  for f in $WHOLE; do
    if ! same_file "$base/old" "$2" "$f" && ! same_file "$base/new" "$2" "$f"; then
      echo "crash_consistency: $1: $f is neither the old nor the new version $3" >&2
      return 1
    fi
  done
}

check_pair() {  # check_pair NAME DIR WHAT
  [ -n "$PAIR" ] || return 0
  local f version=""
  for v in old new; do
    local all=1
    for f in $PAIR; do same_file "$base/$v" "$2" "$f" || all=0; done
    if [ $all -eq 1 ]; then version=$v; fi
  done
  if [ -z "$version" ]; then
    echo "crash_consistency: $1: $PAIR are not one pair $3" >&2
    return 1
  fi
}

# The next program in the directory: the main program, started and left
# waiting for a key.
check_next() {  # check_next NAME DIR WHAT
  local d=$2 f
  mkdir -p "$d.dump"
  (cd "$d" && eval "$HZPLAY --keys '' --dump '$d.dump' hznt" >/dev/null 2>&1) || true
  if [ "$(cat "$d.dump/status.txt" 2>/dev/null)" != "keys-used-up" ]; then
    echo "crash_consistency: $1: the next start ends with '$(cat "$d.dump/status.txt" 2>/dev/null)' $3" >&2
    return 1
  fi
  local left
  left=$(leftovers "$d")
  if [ -n "$left" ]; then
    echo "crash_consistency: $1: the next start leaves $left $3" >&2
    return 1
  fi
  check_whole "$1" "$d" "after the next start, $3" || return 1
  check_pair "$1" "$d" "after the next start, $3" || return 1
  for f in $REMADE; do
    if ! cmp -s "$base/remade/$f" "$d/$f"; then
      echo "crash_consistency: $1: $f is not made anew whole by the next start, $3" >&2
      return 1
    fi
  done
}

# One writer: the old state, the new one, then every kill and every failed
# write. Prints the count of runs; non-zero on the first fault found.
run_writer() {
  local name=$1 base=$tmp/$1
  mkdir -p "$base/old"
  cd "$base/old"
  "writer_$name"
  cd "$base"
  cp -a "$base/old" "$base/new"
  if ! (cd "$base/new" && eval "$RUN" >/dev/null 2>&1); then
    echo "crash_consistency: $name: the undisturbed run fails" >&2
    return 1
  fi
  # What the next start makes of an undisturbed run.
  cp -a "$base/new" "$base/remade"
  (cd "$base/remade" && eval "$HZPLAY --keys '' hznt" >/dev/null 2>&1) || true
  local runs=0 call n d rc
  for call in $KILL_CALLS; do
    for ((n = 1; ; n++)); do
      d=$base/run
      rm -rf "$d" "$d.dump"
      cp -a "$base/old" "$d"
      rc=0
      (cd "$d" && eval "strace -f -qq -o /dev/null -e trace=$call -e inject=$call:signal=SIGKILL:when=$n $RUN" \
        >/dev/null 2>&1) || rc=$?
      [ "$rc" -eq 137 ] || break  # no call number n: the writer ran to its end
      runs=$((runs + 1))
      local what="(killed at $call $n)"
      check_whole "$name" "$d" "$what" || return 1
      check_next "$name" "$d" "$what" || return 1
    done
  done
  for call in write pwrite64; do
  for ((n = 1; ; n++)); do
    d=$base/run
    rm -rf "$d" "$d.dump"
    cp -a "$base/old" "$d"
    (cd "$d" && eval "strace -f -qq -o '$base/trace' -e trace=$call -e inject=$call:error=ENOSPC:when=$n $RUN" \
      >/dev/null 2>&1) || true
    grep -q INJECTED "$base/trace" || break
    runs=$((runs + 1))
    local what="($call $n failed: disk full)"
    check_whole "$name" "$d" "$what" || return 1
    local left
    left=$(leftovers "$d")
    if [ -n "$left" ]; then
      echo "crash_consistency: $name: a failed run leaves $left $what" >&2
      return 1
    fi
    check_next "$name" "$d" "$what" || return 1
  done
  done
  echo "$name: $runs disturbed runs"
}

status=0
pids=()
for w in $WRITERS; do
  run_writer "$w" >"$tmp/$w.log" 2>&1 &
  pids+=($!)
done
i=0
for w in $WRITERS; do
  if ! wait "${pids[$i]}"; then status=1; fi
  cat "$tmp/$w.log"
  i=$((i + 1))
done
if [ $status -eq 0 ]; then echo "crash_consistency: every writer left whole files"; fi
exit $status

#!/usr/bin/env bash
# Crash consistency of the writers of the working directory.
#
# Each writer runs under strace fault injection and is killed (SIGKILL) at
# each of its write, fsync, rename and unlink calls in turn, then failed with
# "no space left on device" at each of its writes and fsyncs. After every such
# run:
#   - each file the writer replaces is whole: the old version or the new one;
#   - each file the writer changes in place, record by record, holds every
#     record written before the kill or the failure, byte for byte, and every
#     other record as it was: the record whose write was stopped is whole old,
#     and the file is a whole number of records long;
#   - after a failed write, a writer that reports it and returns to the system
#     has done so (its status and no program started);
#   - after a failed (not killed) run no work file of the writer is left;
#   - under a file-size limit (ulimit -f) a write fails and is reported as a
#     full disk; the writer is never ended by the signal SIGXFSZ;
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
#   RECORDS   files written in place, as NAME:RECORDLENGTH ("" when none):
#             each record must be written by one pwrite of the whole record
#             at its place, and what a stopped run leaves is the old file with
#             exactly the record writes made before the stop (read from a
#             trace of the undisturbed run)
#   FULL_END  ("" when not checked) the hzplay status a run whose write
#             failed with a full disk ends with ("error 61": the error report,
#             then the return to the system); it then starts no program
#   PDFS      PDFs the writer makes ("" when none): each is missing or opens
#             (pdfinfo) with the page count of the undisturbed run's; no
#             other new file stays in the directory after the next start
#   FULL_STATUS ("" when not checked) the exit status of a run whose write
#             failed with a full disk, with a message on standard error
#   AGAIN     ("" when not checked) after the next start, RUN once more
#             leaves every WHOLE file as the undisturbed run left it
# and whose name is listed in WRITERS. The new version of every file is what
# an undisturbed run of RUN leaves. To add one, write its function (for a
# program under hzplay, with the keys that make it write, in hzplay's key
# syntax; RUN must begin with $HZPLAY when FULL_END is set) and add its name
# below.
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

# The atlas editor's record writes, in place: record 1 and record 3 corrected
# (Esc saves and shows the next record, F1 steps on), the first VE record found
# and saved unchanged, then a record added after the last one. Each save is
# one record written and flushed before the next form.
writer_editor_records() {
  cp "$data"/* .
  printf 'Y\r\n' >hzntmain.cfg
  local keys='{Enter}{Enter}{Enter}FIRST SAVED{Esc}{F1}{Enter}{Enter}SECOND SAVED{Esc}{F4}VE{Enter}{Esc}'
  keys+='{F3}ZZ9{Enter}AFTEST ISLAND{Enter}10{Enter}{Enter}E10{Enter}{Enter}N35{Enter}{Esc}'
  RUN="$HZPLAY --keys '$keys' hzntedtg"
  WHOLE="hzntATL.IDX"  # the editor never touches the index
  PAIR=""
  REMADE=""
  RECORDS="hzntATL.DAT:76"
  FULL_END="error 61"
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

# A PDF job: the bearing chart's printer bytes drawn as a PDF, by the
# renderer and the write of the "pdf" destination (a job of the main program
# under hzplay goes to hzplay's own capture, never to a destination).
writer_pdf() {
  cp "$data"/* .
  printf 'Y\r\n' >hzntmain.cfg
  "$bin/hzcalc" chart >chart.prn
  RUN="'$bin/hzcalc' pdf chart.prn bearing-chart.pdf"
  WHOLE="chart.prn"
  PAIR=""
  REMADE=""
  PDFS="bearing-chart.pdf"
  FULL_STATUS=1
}

# hzcalc update-atlas: the directory as an older country file left it (one
# delivered place elsewhere, in the atlas and in its delivered copy) with
# places the user added. All four files change as one: the next start
# finishes or undoes a stopped update, and a run after a stopped or failed one
# leaves exactly what an undisturbed run leaves (AGAIN).
writer_update() {
  cp "$data"/* .
  printf 'Y\r\n' >hzntmain.cfg
  local older='binmode STDIN; binmode STDOUT; local $/ = \76; my $n = 0;
    while (my $x = <STDIN>) { substr($x, 45, 8) = "   10.00" if ++$n == 20; print $x }'
  perl -e "$older" <"$data/hzntATL.DAT" >hzntATL.DLV
  cp hzntATL.DLV hzntATL.DAT
  perl -e 'binmode STDIN; binmode STDOUT; local $/ = \76; my @r = <STDIN>;
    for my $k (1 .. 3) { my $x = $r[$k * 97]; substr($x, 12, 25) = sprintf("%-25s", "ADDED PLACE $k"); print $x }' \
    <hzntATL.DLV >>hzntATL.DAT
  RUN="'$bin/hzcalc' update-atlas /usr/share/hamradio-files/cty.dat"
  WHOLE="hzntATL.DAT hzntATL.IDX hzntATL.XRF hzntATL.DLV"
  PAIR="$WHOLE"
  REMADE=""
  AGAIN=1
}

WRITERS="mainconfig sunspot printer home xref resort editor_resort editor_records overflow pdf update"
KILL_CALLS="write pwrite64 fsync fdatasync rename renameat renameat2 unlink unlinkat"
LEFTOVERS='^\.hz-rewrite-[A-Za-z0-9]{6}$|^hzntatl\.(srt|ixn)$|^hzntupd\.(dat|idx|xrf|dlv)$'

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

pages_of() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Pages: *//p'; }

# Each of the PDFS of DIR missing, or whole with the undisturbed run's pages.
check_pdfs() {  # check_pdfs NAME DIR WHAT
  local f
  for f in $PDFS; do
    [ -e "$2/$f" ] || continue
    if [ "$(pages_of "$2/$f")" != "$(pages_of "$base/new/$f")" ]; then
      echo "crash_consistency: $1: $f is not a whole PDF ($(stat -c %s "$2/$f") bytes," \
        "pages '$(pages_of "$2/$f")', $(pages_of "$base/new/$f") expected) $3" >&2
      return 1
    fi
  done
}

# The files of DIR that neither the old state nor the next start after an
# undisturbed run has.
new_files() {  # new_files DIR
  comm -23 <(ls -A "$1" | sort) <( (ls -A "$base/old"; ls -A "$base/remade") | sort -u)
}

# The system calls of the undisturbed run (a trace of KILL_CALLS), one line
# each in their order: the call's name, and for a write of a RECORDS file also
# the file, the offset and the bytes in hex. Fails when a RECORDS file is
# written otherwise than by one pwrite of one whole record at its place (such
# a write could be stopped halfway), or when a record written is not flushed
# (fsync or fdatasync of its file) before the next record write or the end.
trace_events() {  # trace_events TRACE EVENTS
  perl -e '
    my (%length, %unflushed);
    for (split " ", $ARGV[0]) { my ($f, $l) = split /:/; $length{lc $f} = $l }
    open my $in, "<", $ARGV[1] or die "$ARGV[1]: $!\n";
    while (my $line = <$in>) {
      chomp $line;
      $line =~ s/^\d+ +//;
      next if $line =~ /^(\+\+\+|---) /;
      die "a call of the trace was interrupted: $line\n" if $line =~ /unfinished|resumed/;
      $line =~ /^(\w+)\((.*)$/ or die "a trace line not understood: $line\n";
      my ($call, $args) = ($1, $2);
      my $file = "";
      if ($args =~ /^\d+<((?:\\x[0-9a-f]{2})*)>/) {
        ($file = $1) =~ s/\\x([0-9a-f]{2})/chr hex $1/ge;
        $file =~ s{.*/}{};
      }
      my $l = $length{lc $file};
      delete $unflushed{$file} if defined $l && $call =~ /^f(data)?sync$/;
      if (!defined $l || $call !~ /write/) { print "$call\n"; next }
      $call eq "pwrite64" or die "$file is written by $call, not by a pwrite of a record at its place\n";
      die "$file: the record written at $unflushed{$file} is not flushed before the next record write\n"
        if exists $unflushed{$file};
      $args =~ /^\d+<[^>]*>, "((?:\\x[0-9a-f]{2})*)"(\.\.\.)?, (\d+), (\d+)\) += (-?\d+)/
        or die "a trace line not understood: $line\n";
      my ($hex, $cut, $count, $at, $result) = ($1, $2, $3, $4, $5);
      ($count == $l && $result == $l && $at % $l == 0 && !$cut)
        or die "$file: a write of $count bytes at $at (result $result) is not one whole record at its place\n";
      $hex =~ s/\\x//g;
      print "$call $file $at $hex\n";
      $unflushed{$file} = $at;
    }
    for (sort keys %unflushed) { die "$_: the record written at $unflushed{$_} is not flushed before the end\n" }
    ' "$RECORDS" "$1" >"$2"
}

# The line of the events where the undisturbed run makes its n-th call of
# that name; empty when it makes fewer.
event_line() {  # event_line CALL N
  awk -v c="$1" -v n="$2" '$1 == c && ++k == n { print NR; exit }' "$base/events"
}

# The RECORDS files as a run stopped at event line AT must leave them: the old
# files with every record write of the events before that line.
expected_records() {  # expected_records AT DIR
  local entry f
  mkdir -p "$2"
  for entry in $RECORDS; do
    f=${entry%%:*}
    if [ -e "$base/old/$f" ]; then cp "$base/old/$f" "$2/$f"; else : >"$2/$f"; fi
  done
  perl -e '
    my ($dir, $before) = @ARGV;
    open my $in, "<", "$ARGV[2]" or die "$ARGV[2]: $!\n";
    while (my $line = <$in>) {
      last if $. >= $before;
      my @w = split " ", $line;
      next unless @w == 4;
      open my $out, "+<", "$dir/$w[1]" or die "$dir/$w[1]: $!\n";
      binmode $out;
      seek $out, $w[2], 0 or die;
      print $out pack("H*", $w[3]);
      close $out or die;
    }' "$2" "$1" "$base/events"
}

# Whether each RECORDS file of DIR holds what expected_records gave in EXPECTED.
check_records() {  # check_records NAME DIR EXPECTED WHAT
  local entry f l size differ
  for entry in $RECORDS; do
    f=${entry%%:*}
    l=${entry##*:}
    size=$(stat -c %s "$2/$f" 2>/dev/null || echo missing)
    if [ "$size" = missing ] || [ $((size % l)) -ne 0 ]; then
      echo "crash_consistency: $1: $f is $size bytes long, no whole number of $l-byte records, $4" >&2
      return 1
    fi
    if ! cmp -s "$3/$f" "$2/$f"; then
      differ=$(cmp -l "$3/$f" "$2/$f" 2>/dev/null | awk -v l="$l" '{ print int(($1 - 1) / l) + 1 }' | uniq | head -5 | tr '\n' ' ')
      echo "crash_consistency: $1: $f does not hold exactly the records written before and the old ones, $4" \
        "(records ${differ}differ; $size bytes, $(stat -c %s "$3/$f") expected)" >&2
      return 1
    fi
  done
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
  if [ -n "$PDFS" ]; then
    check_pdfs "$1" "$d" "after the next start, $3" || return 1
    left=$(new_files "$d")
    if [ -n "$left" ]; then
      echo "crash_consistency: $1: the next start leaves $left $3" >&2
      return 1
    fi
  fi
  if [ -n "$RECORDS" ]; then check_records "$1" "$d" "$d.expected" "after the next start, $3" || return 1; fi
  for f in $REMADE; do
    if ! cmp -s "$base/remade/$f" "$d/$f"; then
      echo "crash_consistency: $1: $f is not made anew whole by the next start, $3" >&2
      return 1
    fi
  done
  if [ -n "$AGAIN" ]; then
    # The writer run once more, undisturbed, judges as the first run did.
    (cd "$d" && eval "$RUN" >/dev/null 2>&1) || {
      echo "crash_consistency: $1: the run after it fails, $3" >&2
      return 1
    }
    for f in $WHOLE; do
      if ! same_file "$base/new" "$d" "$f"; then
        echo "crash_consistency: $1: the run after it leaves $f other than an undisturbed run, $3" >&2
        return 1
      fi
    done
  fi
}

# One writer: the old state, the new one, then every kill and every failed
# write. Prints the count of runs; non-zero on the first fault found.
run_writer() {
  local name=$1 base=$tmp/$1
  mkdir -p "$base/old"
  cd "$base/old"
  RECORDS=""
  FULL_END=""
  PDFS=""
  FULL_STATUS=""
  AGAIN=""
  "writer_$name"
  cd "$base"
  cp -a "$base/old" "$base/new"
  # The calls of the undisturbed run, in order, with the bytes of each write
  # of a RECORDS file: how many of each call the disturbed runs stop at.
  if ! (cd "$base/new" &&
        eval "strace -f -qq -y -xx -s 4096 -o '$base/full.trace' -e trace=${KILL_CALLS// /,} $RUN" >/dev/null 2>&1); then
    echo "crash_consistency: $name: the undisturbed run fails" >&2
    return 1
  fi
  if ! trace_events "$base/full.trace" "$base/events"; then
    echo "crash_consistency: $name: the undisturbed run's trace shows the fault above" >&2
    return 1
  fi
  if [ -n "$RECORDS" ]; then
    # Every record write of the trace applied to the old files gives the new ones.
    expected_records "$(($(wc -l <"$base/events") + 1))" "$base/replayed"
    check_records "$name" "$base/new" "$base/replayed" "(the trace replayed against the undisturbed run)" || return 1
  fi
  local f
  for f in $PDFS; do
    if [ -z "$(pages_of "$base/new/$f")" ]; then
      echo "crash_consistency: $name: the undisturbed run leaves no PDF $f that pdfinfo opens" >&2
      return 1
    fi
  done
  # What the next start makes of an undisturbed run.
  cp -a "$base/new" "$base/remade"
  (cd "$base/remade" && eval "$HZPLAY --keys '' hznt" >/dev/null 2>&1) || true
  local runs=0 call n d rc at
  for call in $KILL_CALLS; do
    for ((n = 1; ; n++)); do
      at=$(event_line "$call" "$n")
      [ -n "$at" ] || break  # the undisturbed run makes no call number n
      d=$base/run
      rm -rf "$d" "$d.dump" "$d.expected"
      cp -a "$base/old" "$d"
      rc=0
      (cd "$d" && eval "strace -f -qq -o /dev/null -e trace=$call -e inject=$call:signal=SIGKILL:when=$n $RUN" \
        >/dev/null 2>&1) || rc=$?
      if [ "$rc" -ne 137 ]; then
        echo "crash_consistency: $name: the run to be killed at $call $n ends with status $rc:" \
          "it makes other calls than the undisturbed one" >&2
        return 1
      fi
      runs=$((runs + 1))
      local what="(killed at $call $n)"
      check_whole "$name" "$d" "$what" || return 1
      check_pdfs "$name" "$d" "$what" || return 1
      if [ -n "$RECORDS" ]; then
        expected_records "$at" "$d.expected"
        check_records "$name" "$d" "$d.expected" "$what" || return 1
      fi
      check_next "$name" "$d" "$what" || return 1
    done
  done
  local cmd
  for call in write pwrite64 fsync; do
  for ((n = 1; ; n++)); do
    # Only the program's own calls fail (not those of a screen dump after it).
    at=$(event_line "$call" "$n")
    [ -n "$at" ] || break
    d=$base/run
    rm -rf "$d" "$d.dump" "$d.expected"
    cp -a "$base/old" "$d"
    cmd=$RUN
    if [ -n "$FULL_END" ]; then
      mkdir -p "$d.dump"
      cmd=${RUN/#"$HZPLAY"/"$HZPLAY --dump '$d.dump'"}
    fi
    rc=0
    (cd "$d" && eval "strace -f -qq -o '$base/trace' -e trace=$call -e inject=$call:error=ENOSPC:when=$n $cmd" \
      >/dev/null 2>"$base/err") || rc=$?
    if ! grep -q INJECTED "$base/trace"; then
      echo "crash_consistency: $name: the run to fail at $call $n does not make that call:" \
        "it makes other calls than the undisturbed one" >&2
      return 1
    fi
    runs=$((runs + 1))
    local what="($call $n failed: disk full)"
    check_whole "$name" "$d" "$what" || return 1
    check_pdfs "$name" "$d" "$what" || return 1
    if [ -n "$FULL_STATUS" ] && { [ "$rc" != "$FULL_STATUS" ] || ! [ -s "$base/err" ]; }; then
      echo "crash_consistency: $name: the run ends with status $rc and says '$(head -c 200 "$base/err")'," \
        "not status $FULL_STATUS and a message $what" >&2
      return 1
    fi
    if [ -n "$RECORDS" ]; then
      expected_records "$at" "$d.expected"
      check_records "$name" "$d" "$d.expected" "$what" || return 1
    fi
    if [ -n "$FULL_END" ]; then
      local end next
      end=$(cat "$d.dump/status.txt" 2>/dev/null || true)
      next=$(cat "$d.dump/next.txt" 2>/dev/null || true)
      if [ "$end" != "$FULL_END" ] || [ -n "$next" ]; then
        echo "crash_consistency: $name: the run ends with '$end' and starts '$next'," \
          "not with '$FULL_END' and the return to the system $what" >&2
        return 1
      fi
    fi
    local left
    left=$(leftovers "$d")
    if [ -n "$left" ]; then
      echo "crash_consistency: $name: a failed run leaves $left $what" >&2
      return 1
    fi
    check_next "$name" "$d" "$what" || return 1
  done
  done
  # A file-size limit of 1 KiB (ulimit -f 1): a write beyond it fails with
  # EFBIG and is reported as a full disk; it never ends the writer by
  # SIGXFSZ. The files stay whole and the next start is as after a full disk.
  d=$base/run
  rm -rf "$d" "$d.dump" "$d.expected"
  cp -a "$base/old" "$d"
  rc=0
  (cd "$d" && ulimit -f 1 && eval "$RUN" >/dev/null 2>"$base/err") || rc=$?
  runs=$((runs + 1))
  local what="(under a file-size limit of 1 KiB)"
  if [ "$rc" -ge 128 ]; then
    echo "crash_consistency: $name: the run ends by signal $((rc - 128)) $what" >&2
    return 1
  fi
  if [ "$rc" -ne 0 ] && [[ $RUN != "$HZPLAY"* ]] && ! grep -q "Disk full" "$base/err"; then
    echo "crash_consistency: $name: the run ends with status $rc and says '$(head -c 200 "$base/err")'," \
      "not Disk full $what" >&2
    return 1
  fi
  check_whole "$name" "$d" "$what" || return 1
  check_pdfs "$name" "$d" "$what" || return 1
  left=$(leftovers "$d")
  if [ -n "$left" ]; then
    echo "crash_consistency: $name: a run under the limit leaves $left" >&2
    return 1
  fi
  # Which record writes got past the limit is not known here: the records
  # are checked by the full-disk runs above.
  (RECORDS="" && check_next "$name" "$d" "$what") || return 1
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

#!/usr/bin/env bash
# The atlas commands as whole processes beside the plain tools that do the
# nearest thing to the same index file, in one run, as ratios:
#   hzcalc lookup (load the index, write index.ovf, search, print)  vs  grep -c
#   hzcalc reindex (read, sort, write and sync data file and index)  vs  sort
# The atlas: the delivered records repeated under new names up to 9999
# records, shuffled, then resorted once so that data file and index agree.
# Each figure is the median of RUNS runs, the two commands of a pair taking
# turns; both tools run with LC_ALL=C (byte order, as the atlas sorts).
#   bench/atlas_process.sh BIN_DIR [RUNS]
set -euo pipefail
bin=$(cd "$1" && pwd)
runs=${2:-21}
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/bench/lib.sh"
export LC_ALL=C
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/work"
cp "$here/data/hzntATL.XRF" "$tmp/work/"
perl -e '
  binmode STDIN; binmode STDOUT; local $/ = \76; my @r = <STDIN>; my @out;
  srand(11);
  for my $k (0 .. 9998) {
    my $x = $r[$k % @r];
    my $tag = sprintf(" %d", int($k / @r));
    my $name = substr($x, 12, 25); $name =~ s/ +$//;
    $name = substr($name . $tag, 0, 25); substr($x, 12, 25) = $name . (" " x (25 - length $name));
    push @out, $x;
  }
  for (my $i = $#out; $i > 0; --$i) { my $j = int(rand($i + 1)); @out[$i, $j] = @out[$j, $i]; }
  print @out;' <"$here/data/hzntATL.DAT" >"$tmp/shuffled.dat"
cd "$tmp/work"
cp "$tmp/shuffled.dat" hzntATL.DAT
"$bin/hzcalc" reindex >/dev/null

now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

# Times one command line (run through eval, output discarded); prints microseconds.
time_us() {
  local t0 t1
  t0=$(now_us)
  eval "$1" >/dev/null 2>&1 || true
  t1=$(now_us)
  echo $((t1 - t0))
}

median() { bench_median; }

pair() {
  local label=$1 ours=$2 peer=$3 prepare=$4
  : >"$tmp/a"
  : >"$tmp/b"
  for i in $(seq "$runs"); do
    eval "$prepare"
    if [ $((i % 2)) -eq 0 ]; then
      time_us "$ours" >>"$tmp/a"
      time_us "$peer" >>"$tmp/b"
    else
      time_us "$peer" >>"$tmp/b"
      time_us "$ours" >>"$tmp/a"
    fi
  done
  local a b
  a=$(median <"$tmp/a")
  b=$(median <"$tmp/b")
  awk -v l="$label" -v a="$a" -v b="$b" \
    'BEGIN { printf "%-34s %9.2f ms %9.2f ms %7.2f\n", l, a / 1000, b / 1000, a / b }'
}

entries=$(grep -c . hzntATL.IDX)
echo "atlas: 9999 records, $((entries - 4)) index entries; medians of $runs runs"
printf '%-34s %12s %12s %7s\n' "command (ours vs peer)" "ours" "peer" "ratio"
pair "hzcalc lookup DL / grep -c DL" "'$bin/hzcalc' lookup DL" "grep -c DL hzntATL.IDX" ":"
pair "hzcalc lookup '' 'SPAIN 9' / grep -c" "'$bin/hzcalc' lookup '' 'SPAIN 9'" "grep -c 'SPAIN 9' hzntATL.IDX" ":"
pair "hzcalc reindex / sort" "'$bin/hzcalc' reindex" "sort hzntATL.IDX -o '$tmp/sorted.idx'" \
  "cp '$tmp/shuffled.dat' hzntATL.DAT"

# The atlas editor's search walking the whole data file: record 9999 given a
# prefix no other record has, the search typed on the first form, against a
# bare start of the editor (its first form, nothing typed).
mkdir "$tmp/editor"
cp "$here"/data/* "$tmp/editor/"
cp "$tmp/work"/hzntATL.* "$tmp/editor/"
perl -e 'binmode STDIN; binmode STDOUT; local $/ = \76; my @r = <STDIN>;
  substr($r[9998], 0, 12) = "ZZZZ        "; print @r' <"$tmp/work/hzntATL.DAT" >"$tmp/editor/hzntATL.DAT"
cd "$tmp/editor"
pair "hzplay hzntedtg search to 9999 / bare" "'$bin/hzplay' --keys 'ZZZZ{Enter}' hzntedtg" \
  "'$bin/hzplay' hzntedtg" ":"

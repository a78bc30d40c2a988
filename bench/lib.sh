# Shared helpers of the benchmark scripts. Source it after setting $here (the
# source tree); it brings the X server and window helpers of the end-to-end
# tests (tests/e2e/lib.sh) along.
source "$here/tests/e2e/lib.sh"

# The median of the numbers on standard input, one a line: the middle one,
# or the mean of the two middle ones; "n/a" lines are left out, and "n/a"
# is printed when no number is left.
bench_median() {
  grep -v '^$' | sort -g | awk '
    $0 == "n/a" || $0 == "?" { next }
    { v[n++] = $1 }
    END { if (n == 0) { print "n/a"; exit } if (n % 2) print v[(n - 1) / 2]; else print (v[n / 2 - 1] + v[n / 2]) / 2 }'
}

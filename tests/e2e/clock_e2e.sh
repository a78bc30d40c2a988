#!/usr/bin/env bash
# The grey line in a real window at a summer and a winter instant. The main
# program runs under faketime (the computer's clock set to the instant) in
# two time zones, New York and Kolkata: the map is the one hzplay draws for
# the same instant, the same in both zones, and every grey-line pixel lies
# within a degree and a half (the formula's degree and the pixel's
# rasterising) of the terminator of python3-ephem's sun. The header shows
# the local time of the zone and the same UTC. HZ_E2E_KEEP=1 keeps the
# window's frames (NAME.png) for a look.
#   tests/e2e/clock_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzplay; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"
command -v faketime >/dev/null || e2e_fail "faketime is not installed"
/usr/bin/python3 -c "import ephem" 2>/dev/null || e2e_fail "python3-ephem is not installed"

e2e_workspace


map=620x264+10+42     # the map view inside its frame
header=640x14+0+14    # row 2: date, local time and UTC

# The largest distance in degrees of a yellow (grey-line) pixel of the map
# in frame $1 from 90 degrees of the sun of UTC instant $2 (python3-ephem).
terminator_error() {
  convert "$1" -crop "$map" +repage txt:- |
    /usr/bin/python3 -c '
import math, re, sys
import ephem
at = ephem.Observer()
at.lon, at.lat, at.elevation, at.pressure = "0", "0", 0, 0
at.date = ephem.Date(sys.argv[1].replace("-", "/"))
sun = ephem.Sun(at)
slat, slon = float(sun.g_dec), float(sun.g_ra - at.sidereal_time())
worst, count = 0.0, 0
for line in sys.stdin:
    m = re.match(r"(\d+),(\d+):.*#FFFF55", line)
    if not m:
        continue
    x, y = int(m.group(1)), int(m.group(2))
    lon = math.radians((x + 0.5) * 360 / 620 - 180)
    lat = math.radians(90 - (y + 0.5) * 180 / 264)
    if abs(math.degrees(lat)) > 80:
        continue  # the line runs along the pole rows there
    c = math.sin(lat) * math.sin(slat) + math.cos(lat) * math.cos(slat) * math.cos(lon - slon)
    worst = max(worst, abs(math.degrees(math.acos(max(-1, min(1, c)))) - 90))
    count += 1
print("%.2f %d" % (worst, count))
' "$2"
}

e2e_start_x
e2e_start_wm

for instant in "2026-06-21 16:00:00" "2026-12-21 16:00:00"; do
  epoch=$(date -u -d "$instant" +%s)
  first=
  for zone in America/New_York Asia/Kolkata; do
    name="$(echo "$instant" | cut -c1-10)-$(basename "$zone")"
    local_time=$(TZ=$zone date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
    e2e_fresh_workdir "$tmp/$name-work"
    (cd "$tmp/$name-work" &&
      TZ=$zone FAKETIME_DONT_FAKE_MONOTONIC=1 exec faketime "$local_time" "$bin/hznt" >"$tmp/$name.out" 2>&1) &
    pid=$!
    win=$(e2e_wait_window hznt 20) || e2e_fail "no hznt window for $name"
    # What hzplay draws at the same instant, the clock given as the zone's
    # local time.
    e2e_fresh_workdir "$tmp/$name-ref"
    mkdir -p "$tmp/$name-hzplay"
    (cd "$tmp/$name-ref" &&
      TZ=$zone "$bin/hzplay" --clock "$local_time" --dump "$tmp/$name-hzplay" hznt >/dev/null 2>&1) || true
    [ -s "$tmp/$name-hzplay/screen.png" ] || e2e_fail "hzplay made no screen for $name"
    e2e_wait_region "$win" "$tmp/$name-hzplay/screen.png" "$map" ||
      e2e_fail "the window's map at $instant UTC in $zone is not hzplay's"
    e2e_frame "$win" "$tmp/$name.png" || e2e_fail "no frame of the window for $name"
    row2=$(sed -n 2p "$tmp/$name-hzplay/screen.txt" | sed 's/ *$//')
    case "$row2" in
      *"Time: $(echo "$local_time" | cut -c12-16)"*"UTC: $(echo "$instant" | cut -c12-16)"*) ;;
      *) e2e_fail "the header for $name is \"$row2\"" ;;
    esac
    read -r error count < <(terminator_error "$tmp/$name.png" "$instant")
    echo "$instant UTC in $zone: $row2; $count grey-line pixels, at most $error degrees off the terminator"
    [ "$count" -gt 300 ] || e2e_fail "only $count grey-line pixels for $name"
    awk -v e="$error" 'BEGIN { exit !(e < 1.5) }' || e2e_fail "the grey line is $error degrees off the terminator for $name"
    if [ -z "$first" ]; then
      first="$tmp/$name.png"
    else
      convert "$first" -crop "$map" +repage "$tmp/first-map.png"
      convert "$tmp/$name.png" -crop "$map" +repage "$tmp/this-map.png"
      n=$(compare -metric AE "$tmp/first-map.png" "$tmp/this-map.png" null: 2>&1 | cut -d' ' -f1 || true)
      [ "$n" = 0 ] || e2e_fail "the map at $instant UTC differs between the zones in $n pixels"
    fi
    # faketime runs the program as its child: end the window's own process.
    winpid=$(xdotool getwindowpid "$win" 2>/dev/null || true)
    [ -n "$winpid" ] && kill "$winpid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    pid=
    e2e_wait_gone hznt 10 || e2e_fail "the window for $name did not close"
  done
done
echo "clock e2e: the grey line at a June and a December instant, the same in New York and Kolkata, on the ephemeris terminator"

#!/usr/bin/env bash
# The main program following WSJT-X in a real window, under a window manager:
# reports are sent to its UDP port by tests/e2e/wsjtx_send.py, written from
# the documented message layout.
#   - a Status naming JA1ABC (no grid): the map and the target lines become
#     what typing JA1ABC at the target prompt gives, ROAM mode gives way to
#     PROMPT mode, and the range line ends with "from WSJT-X";
#   - the MUF/LUF menu open, a Status naming G4ABC with grid IO91: the menu
#     stays as it is; Esc: the target is G4ABC at the centre of IO91;
#   - a heartbeat and garbage change nothing.
# The target lines are compared with what hzplay shows when the same report
# reaches it (the scripted runner with the real socket), the rest of the
# screen with hzplay after the keys typed.
#   tests/e2e/wsjtx_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzplay; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"
py=$(command -v /usr/bin/python3 || command -v python3) || e2e_fail "python3 is not installed"
send="$py $here/tests/e2e/wsjtx_send.py 127.0.0.1"

e2e_workspace

# A UDP port nobody uses now.
free_port() { "$py" -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

fresh() {
  rm -rf "$1"
  mkdir -p "$1"
  cp "$data"/* "$1/"
  printf 'Y\r\n' >"$1/hzntmain.cfg"
  printf 'wsjtx 127.0.0.1:%s\r\n' "$2" >"$1/hzntlink.cfg"
}

# hzplay after typed keys, without the link: $tmp/$1/screen.png.
reference() {
  fresh "$tmp/$1-dir" "$(free_port)"
  printf 'none\r\n' >"$tmp/$1-dir/hzntlink.cfg"
  mkdir -p "$tmp/$1"
  (cd "$tmp/$1-dir" && "$bin/hzplay" --keys "$2" --dump "$tmp/$1" hznt >/dev/null 2>&1) || true
  [ -s "$tmp/$1/screen.png" ] || e2e_fail "hzplay made no screen for $2"
}

# hzplay reached by a Status of CALL and GRID while it runs: $tmp/$1.
link_reference() {
  local port
  port=$(free_port)
  fresh "$tmp/$1-dir" "$port"
  mkdir -p "$tmp/$1"
  (cd "$tmp/$1-dir" && "$bin/hzplay" --keys "{Wait 1500}" --dump "$tmp/$1" hznt >/dev/null 2>&1) &
  local run=$!
  $send "$port" wait || e2e_fail "hzplay did not listen on $port"
  $send "$port" status "$2" "$3"
  wait "$run" || true
  grep -q "from WSJT-X" "$tmp/$1/screen.txt" || e2e_fail "hzplay did not follow $2: $(sed -n 24p "$tmp/$1/screen.txt")"
}

# Waits (up to 10 s) until region $3 of the window is that of hzplay's screen
# for the keys $2 (made again at each look, so that both show the same grey
# line).
wait_typed() {
  local name=$1 keys=$2 region=$3 i
  for i in $(seq 9); do
    reference "$name" "$keys"
    e2e_wait_region "$win" "$tmp/$name/screen.png" "$region" 1 2>/dev/null && return 0
  done
  reference "$name" "$keys"
  e2e_wait_region "$win" "$tmp/$name/screen.png" "$region" 1
}

rows=640x28+0+308        # the target lines, rows 23 and 24
above=640x280+0+28       # rows 3 to 22: the command line and the map
dialog=480x154+80+126    # the dialog box, rows 10 to 20

link_reference ja JA1ABC ""
link_reference g G4ABC IO91
echo "hzplay: $(sed -n 24p "$tmp/ja/screen.txt" | sed 's/ *$//')"

port=$(free_port)
fresh "$tmp/work" "$port"
e2e_start_x
e2e_start_wm
e2e_start_hznt
$send "$port" wait || e2e_fail "hznt did not listen on $port"

# Nothing to follow: a heartbeat and garbage.
$send "$port" heartbeat
$send "$port" garbage

# The station being worked.
$send "$port" status JA1ABC
e2e_wait_region "$win" "$tmp/ja/screen.png" "$rows" || { cat "$tmp/out.txt" >&2; e2e_fail "the target lines did not follow JA1ABC"; }
wait_typed typedja "mptJA1ABC{Enter}{Enter}1{Enter} " "$above" || e2e_fail "the map is not that of JA1ABC typed"
echo "JA1ABC: followed in the real window, PROMPT mode, the line to it on the map"

# A box stays as it is while a report comes; the report waits for the map.
e2e_type "u"
wait_typed menu "mptJA1ABC{Enter}{Enter}1{Enter} u" "$dialog" || e2e_fail "no MUF/LUF menu"
$send "$port" status G4ABC IO91
for i in $(seq 10); do
  e2e_wait_region "$win" "$tmp/menu/screen.png" "$dialog" 1 || e2e_fail "the menu changed when a report came"
  sleep 0.1
done
e2e_key Escape
e2e_wait_region "$win" "$tmp/g/screen.png" "$rows" || e2e_fail "the report did not follow once the menu closed"
echo "G4ABC IO91: waited for the menu to close, then followed: $(sed -n 23p "$tmp/g/screen.txt" | sed 's/ *$//')"

e2e_quit_hznt "$pid"
pid=
echo "wsjtx e2e: reports followed in a real window, a box left alone, garbage ignored"

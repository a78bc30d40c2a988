#!/usr/bin/env bash
# Idle processor use of the main program in a real window (Xvfb) with an
# antenna rotator set up: Hamlib's rotctld with its Dummy rotor on a free
# loopback port, polled about once a second while the map or the antenna box
# shows. Four states, each measured with bench/idle_cpu.sh over SECONDS:
#   none        hzntrot.cfg "none", the map (the figure to compare with)
#   map         the rotator set up, the map with the heading's ray
#   box         the rotator set up, the antenna box open (its live heading)
#   refused     hzntrot.cfg naming a port nothing listens on, the map
# It measures and never fails on a figure.
#   bench/antenna_idle.sh BIN_DIR [SECONDS]     (default 20)
set -euo pipefail
bin=$(cd "$1" && pwd)
secs=${2:-20}
here=$(cd "$(dirname "$0")/.." && pwd)
command -v rotctld >/dev/null || { echo "rotctld is not installed (libhamlib-utils)" >&2; exit 1; }
tmp=$(mktemp -d)
daemon=
trap '[ -n "$daemon" ] && kill "$daemon" 2>/dev/null; rm -rf "$tmp"' EXIT
free_port() { /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
port=$(free_port)
rotctld -m 1 -T 127.0.0.1 -t "$port" >/dev/null 2>&1 &
daemon=$!
for i in $(seq 200); do rotctl -m 2 -r "127.0.0.1:$port" p >/dev/null 2>&1 && break; sleep 0.05; done

work() {
  rm -rf "$tmp/$1"
  mkdir -p "$tmp/$1"
  cp "$here"/data/* "$tmp/$1/"
  printf 'Y\r\n' >"$tmp/$1/hzntmain.cfg"
  printf '%s\r\n' "$2" >"$tmp/$1/hzntrot.cfg"
}
measure() {
  local name=$1 setting=$2
  shift 2
  work "$name" "$setting"
  printf '%-8s ' "$name"
  bash "$here/bench/idle_cpu.sh" "$bin" "$tmp/$name" hznt "$secs" "$@" | grep '^cpu'
}
measure none "none" type --delay 300 mp
measure map "rotctld 127.0.0.1 $port" type --delay 300 mp
measure box "rotctld 127.0.0.1 $port" type --delay 300 mpa
measure refused "rotctld 127.0.0.1 $(free_port)" type --delay 300 mp

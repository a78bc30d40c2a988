# Shared helpers of the end-to-end tests: a private X server (Xvfb), waiting
# for a program's window, typing into it, and screenshots.
# Source it; call e2e_start_x first. Every helper fails loudly.

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a display it picks itself (-displayfd), so that two runs on
# one machine never race for the same number, and exports DISPLAY; stopped on
# exit. E2E_SCREEN sets the screen (default 1600x1200x24).
e2e_start_x() {
  command -v Xvfb >/dev/null || e2e_fail "Xvfb is not installed"
  command -v xdotool >/dev/null || e2e_fail "xdotool is not installed"
  local fifo n=""
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/hz-xvfb.XXXXXX")
  mkfifo "$fifo" || e2e_fail "cannot make $fifo"
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1600x1200x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  E2E_XVFB=$!
  read -r -t 20 n <"$fifo" || true
  rm -f "$fifo"
  [ -n "$n" ] || e2e_fail "Xvfb did not report its display"
  export DISPLAY=":$n"
  export SDL_VIDEODRIVER=x11   # a missing display must fail, not run off screen
  export SDL_AUDIODRIVER=dummy
  local i
  for i in $(seq 500); do
    xdotool getmouselocation >/dev/null 2>&1 && return 0
    sleep 0.01
  done
  e2e_fail "Xvfb did not start on :$n"
}

# Starts the openbox window manager on the display of e2e_start_x and waits
# until it has started up, so that every new window gets the focus (the
# programs replace each other: each one opens a window of its own). Its
# _NET_SUPPORTING_WM_CHECK is there before it manages windows: a window
# mapped in between can stay unmanaged and unmapped, so the wait is for
# openbox's own start-up command.
e2e_start_wm() {
  command -v openbox >/dev/null || e2e_fail "openbox is not installed"
  local ready i
  ready=$(mktemp -u "${TMPDIR:-/tmp}/hz-openbox.XXXXXX")
  openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
  E2E_WM=$!
  for i in $(seq 1000); do
    if [ -e "$ready" ]; then
      rm -f "$ready"
      return 0
    fi
    kill -0 "$E2E_WM" 2>/dev/null || e2e_fail "openbox ended at start"
    sleep 0.01
  done
  e2e_fail "openbox did not start"
}

# A temporary directory $tmp for the run's files and screenshots, and the
# clean-up on exit: the program started last ($pid, when set) is ended, the X
# server stopped, and $tmp removed (kept when HZ_E2E_KEEP is set).
e2e_workspace() {
  tmp=$(mktemp -d)
  pid=
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null || true; fi
  e2e_stop_x
  if [ -n "${HZ_E2E_KEEP:-}" ]; then echo "files kept in $tmp"; else rm -rf "$tmp"; fi
}

e2e_stop_x() {
  [ -n "${E2E_WM:-}" ] && kill "$E2E_WM" 2>/dev/null
  [ -n "${E2E_XVFB:-}" ] && kill "$E2E_XVFB" 2>/dev/null
  wait 2>/dev/null || true
}

# The window title of a program: "Horizonet" and the program's role.
e2e_title() {
  case $1 in
    hznt) echo "Horizonet" ;;
    hzntedhm) echo "Horizonet - home editor" ;;
    hzntedtg) echo "Horizonet - atlas editor" ;;
    hzntedxr) echo "Horizonet - cross-reference editor" ;;
    hzntslpr) echo "Horizonet - printer chooser" ;;
    *) echo "$1" ;;
  esac
}

# Prints the id of the window of program $1 (hznt, hzntedhm ...: the window
# titled e2e_title $1), polling every 10 ms for up to $2 seconds (default 10).
e2e_wait_window() {
  local name secs=${2:-10} i id
  name=$(e2e_title "$1")
  for i in $(seq $((secs * 100))); do
    id=$(xdotool search --name "^${name}\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.01
  done
  return 1
}

# Waits until no window of program $1 exists (up to $2 seconds).
e2e_wait_gone() {
  local name secs=${2:-10} i
  name=$(e2e_title "$1")
  for i in $(seq $((secs * 100))); do
    xdotool search --name "^${name}\$" >/dev/null 2>&1 || return 0
    sleep 0.01
  done
  return 1
}

# Waits until the file $1 exists and holds the text $2 (up to $3 seconds).
e2e_wait_file() {
  local file=$1 text=$2 secs=${3:-10} i
  for i in $(seq $((secs * 100))); do
    [ -f "$file" ] && grep -qF -- "$text" "$file" && return 0
    sleep 0.01
  done
  return 1
}

# Gives the window the input focus. A window that was just found may not be
# mapped yet (the X server then refuses the focus with BadMatch): try again
# until the focus is there, for up to 10 seconds.
e2e_focus() {
  local i
  for i in $(seq 500); do
    xdotool windowfocus "$1" >/dev/null 2>&1
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.02
  done
  e2e_fail "window $1 did not take the focus"
}

# Types text into the focused window, one key at a time.
e2e_type() { xdotool type --delay 40 -- "$1"; }
e2e_key() { xdotool key --delay 40 "$@"; }

# A screenshot of the whole X screen as PNG, when ImageMagick is there.
e2e_shot() {
  if command -v import >/dev/null; then import -window root "$1" 2>/dev/null || true; fi
}

# The picture of window $1 as the program's 640 by 350 frame (one sample per
# frame pixel, the 4:3 picture filling the window) in the PNG $2.
e2e_frame() {
  import -window "$1" "$2.window.png" 2>/dev/null || return 1
  convert "$2.window.png" -sample '640x350!' "$2" 2>/dev/null
}

# Waits (up to $4 seconds, default 10) until the region $3 (WxH+X+Y in frame
# pixels) of window $1's frame is that of the frame PNG $2 (a screen.png of
# hzplay). On failure the last frame is kept beside $2 as $2.last.png.
e2e_wait_region() {
  local win=$1 ref=$2 geometry=$3 secs=${4:-10} n= t0
  convert "$ref" -crop "$geometry" +repage "$ref.region.png"
  t0=$(date +%s)
  while [ $(( $(date +%s) - t0 )) -lt "$secs" ]; do
    if e2e_frame "$win" "$ref.last.png"; then
      convert "$ref.last.png" -crop "$geometry" +repage "$ref.now.png"
      n=$(compare -metric AE -fuzz 10% "$ref.now.png" "$ref.region.png" null: 2>&1 | cut -d' ' -f1 || true)
      [ "$n" = 0 ] && return 0
    fi
    sleep 0.05
  done
  echo "region $geometry differs from $(basename "$ref") in ${n:-all} pixels" >&2
  return 1
}

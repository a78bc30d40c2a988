# Shared helpers of the end-to-end tests: a private X server (Xvfb), waiting
# for a program's window, typing into it, and screenshots.
# Source it; call e2e_start_x first. Every helper fails loudly.

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a display it picks itself (-displayfd), so that two runs on
# one machine never race for the same number, and exports DISPLAY; stopped on
# exit. E2E_SCREEN sets the screen (default 1600x1200x24), E2E_XVFB_ARGS adds
# options of Xvfb's own ("-extension RENDER": a server without it).
e2e_start_x() {
  command -v Xvfb >/dev/null || e2e_fail "Xvfb is not installed"
  command -v xdotool >/dev/null || e2e_fail "xdotool is not installed"
  local fifo n=""
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/hz-xvfb.XXXXXX")
  mkfifo "$fifo" || e2e_fail "cannot make $fifo"
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1600x1200x24}" -nolisten tcp ${E2E_XVFB_ARGS:-} 3>"$fifo" >/dev/null 2>&1 &
  E2E_XVFB=$!
  read -r -t 20 n <"$fifo" || true
  rm -f "$fifo"
  [ -n "$n" ] || e2e_fail "Xvfb did not report its display"
  export DISPLAY=":$n"
  export SDL_AUDIODRIVER=dummy  # the beeps' sound library plays into nothing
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
    xdotool windowfocus "$1" >/dev/null 2>&1 || true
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

# $tmp/$1.png: the picture of window $win as the 640 by 350 frame (the window
# itself kept as $tmp/$1-window.png).
e2e_window_shot() {
  import -window "$win" "$tmp/$1-window.png" 2>/dev/null || return 1
  convert "$tmp/$1-window.png" -sample "640x350!" "$tmp/$1.png" 2>/dev/null
}

# Prints in how many pixels the region $3 (WxH+X+Y) of $tmp/$1.png differs
# from that of hzplay's $tmp/$2/screen.png.
e2e_region_differs() {
  convert "$tmp/$1.png" -crop "$3" +repage "$tmp/$1-crop.png"
  convert "$tmp/$2/screen.png" -crop "$3" +repage "$tmp/$2-crop.png"
  compare -metric AE -fuzz 10% "$tmp/$1-crop.png" "$tmp/$2-crop.png" null: 2>&1 | cut -d' ' -f1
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

# e2e_fresh_workdir DIR: DIR made anew with the delivered files of $data and
# hzntmain.cfg saying the introduction was seen.
e2e_fresh_workdir() {
  rm -rf "$1"
  mkdir -p "$1"
  cp "$data"/* "$1/"
  printf 'Y\r\n' >"$1/hzntmain.cfg"  # no introduction
}

# Starts hznt in $tmp/work (its output in $tmp/out.txt, its process $pid)
# and focuses its window $win.
e2e_start_hznt() {
  cd "$tmp/work"
  "$bin/hznt" >"$tmp/out.txt" 2>&1 &
  pid=$!
  win=$(e2e_wait_window hznt 20) || e2e_fail "no hznt window"
  e2e_focus "$win"
}

# ---- A program's session: keys to its window, hzplay's picture for them ------
# The session's state: $win (the window), $program, $typed (the keys sent
# since the program started, in hzplay's syntax) and $tmp/ref (the working
# directory as the program found it). E2E_HZPLAY is the hzplay to render the
# references with (default: $bin/hzplay of the script).

# e2e_session PROGRAM WORKDIR: waits for the window of PROGRAM (it replaces
# the one before), focuses it and copies WORKDIR as the program found it.
e2e_session() {
  program=$1
  win=$(e2e_wait_window "$program" 20) || { e2e_shot "$tmp/no-$program.png"; cat "$tmp/out.txt" >&2 2>/dev/null; e2e_fail "no $program window"; }
  e2e_focus "$win"
  typed=
  rm -rf "$tmp/ref" && cp -a "$2" "$tmp/ref"
}

# e2e_session_again WORKDIR: the references start again from the files as
# they are now and no keys, for a program back at a screen that a fresh start
# shows too (the map after a print job: hzplay, whose keys wait for nothing,
# would lose the keys typed during the job to the job's watch for "Q").
e2e_session_again() {
  typed=
  rm -rf "$tmp/ref" && cp -a "$1" "$tmp/ref"
}

# Window point of a frame pixel (the 4:3 picture fills the window).
e2e_to_window() {
  local geo w h
  geo=$(xdotool getwindowgeometry --shell "$win")
  w=$(echo "$geo" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geo" | sed -n 's/^HEIGHT=//p')
  echo $(( (2 * $1 + 1) * w / 1280 )) $(( (2 * $2 + 1) * h / 700 ))
}

# Sends keys in hzplay's syntax to the window and adds them to $typed.
e2e_keys() {
  local s=$1 text= name mx my mb
  typed+=$s
  while [ -n "$s" ]; do
    if [ "${s:0:1}" = "{" ] && [ "${s:0:3}" != "{{}" ]; then
      name=${s%%\}*}
      name=${name#\{}
      s=${s#*\}}
      if [ -n "$text" ]; then e2e_type "$text"; text=; fi
      case $name in
        Enter) e2e_key Return ;;
        Esc) e2e_key Escape ;;
        Bksp) e2e_key BackSpace ;;
        Tab | Up | Down | Left | Right | Home | End) e2e_key "$name" ;;
        CtrlEnd) e2e_key ctrl+End ;;
        Ins) e2e_key Insert ;;
        Del) e2e_key Delete ;;
        PgUp) e2e_key Prior ;;
        PgDn) e2e_key Next ;;
        F[0-9] | F10) e2e_key "$name" ;;
        Mouse\ *)
          read -r _ mx my mb <<<"$name"
          # shellcheck disable=SC2046
          xdotool mousemove --window "$win" $(e2e_to_window "$mx" "$my")
          if [ "$mb" -eq 0 ]; then xdotool mouseup 1 2>/dev/null || true; else xdotool mousedown 1; fi
          ;;
        *) e2e_fail "no xdotool form for {$name}" ;;
      esac
    else
      if [ "${s:0:3}" = "{{}" ]; then text+="{"; s=${s:3}; else text+=${s:0:1}; s=${s:1}; fi
    fi
  done
  if [ -n "$text" ]; then e2e_type "$text"; fi
}

# The window's picture as the frame it shows (640 by 350, or 640 by $2), one
# sample per frame pixel: $tmp/$1.png.
e2e_frame_shot() {
  import -window "$win" "$tmp/$1-window.png" 2>/dev/null || return 1
  convert "$tmp/$1-window.png" -sample "640x${2:-350}!" "$tmp/$1.png" 2>/dev/null
}

# What hzplay shows after the keys typed so far, on a copy of the files as the
# running program found them: $tmp/$1/screen.png and screen.txt; the files the
# run left stay in $tmp/$1-dir.
e2e_reference() {
  local hzplay=${E2E_HZPLAY:-$bin/hzplay} clock=()
  [ -n "${2:-}" ] && clock=(--clock "$2")
  rm -rf "$tmp/$1-dir" && cp -a "$tmp/ref" "$tmp/$1-dir"
  mkdir -p "$tmp/$1"
  (cd "$tmp/$1-dir" && timeout 20 "$hzplay" "${clock[@]}" --keys "$typed" --dump "$tmp/$1" "$program" >/dev/null 2>&1) || true
  [ -s "$tmp/$1/screen.png" ] || e2e_fail "hzplay made no screen for $program after $typed"
}

# Pixels of the region $3 (WxH+X+Y) that differ between the shot $1 and
# hzplay's picture $2.
e2e_region_differs() {
  convert "$tmp/$1.png" -crop "$3" +repage "$tmp/$1-crop.png"
  convert "$tmp/$2/screen.png" -crop "$3" +repage "$tmp/$2-crop.png"
  compare -metric AE -fuzz 10% "$tmp/$1-crop.png" "$tmp/$2-crop.png" null: 2>&1 | cut -d' ' -f1
}

# e2e_expect NAME REGION SLACK [HEIGHT]: waits (up to 10 s) until the region
# of the window matches hzplay's picture for the keys so far but for at most
# SLACK pixels (a blinking cursor of a form covers 112); the reference is
# made again after each shot, so that both show the same minute of the
# clock. The window's frame is kept as NAME-frame.png.
e2e_expect() {
  local name=$1 region=$2 slack=$3 height=${4:-350} i n=
  for i in $(seq 50); do
    if e2e_frame_shot now "$height"; then
      # Every other look the reference is drawn for the minute before: a
      # screen the window drew just before the minute turned keeps that
      # minute's grey line until its next redraw.
      if [ $((i % 2)) = 0 ]; then
        e2e_reference "$name" "$(date -d '1 minute ago' '+%Y-%m-%d %H:%M:00')"
      else
        e2e_reference "$name"
      fi
      n=$(e2e_region_differs now "$name" "$region" || true)
      if [ -n "$n" ] && [ "${n%%.*}" -le "$slack" ] 2>/dev/null; then
        cp "$tmp/now.png" "$tmp/$name-frame.png"
        return 0
      fi
    fi
    sleep 0.1
  done
  echo "the window differs from hzplay's $name in $n pixels (after $typed)" >&2
  return 1
}

# Row $2 of hzplay's screen text $1, without trailing blanks; the text of a
# row of the main program's dialog box, without its frame.
e2e_row_text() { sed -n "${2}p" "$tmp/$1/screen.txt" | sed 's/ *$//'; }
e2e_dialog_text() { sed -n "${2}p" "$tmp/$1/screen.txt" | sed 's/[║ ]*$//; s/^ *║ *//'; }

# Regions of the main program's frame (WxH+X+Y).
e2e_whole=640x350+0+0
e2e_command_row=640x14+0+28
e2e_header_row=640x14+0+0
e2e_dialog=480x154+80+126      # the dialog box, rows 10 to 20
e2e_target_rows=640x28+0+308
e2e_below_header=640x308+0+42  # everything but the header (its clock shows seconds)
e2e_graph=640x200+0+0

# Waits (up to $3 seconds) for the one complete PDF in directory $1 whose
# name matches $2, and prints its path. Complete once renamed into place
# (the temporary name differs) and readable.
e2e_wait_pdf() {
  local i f
  for i in $(seq $(($3 * 20))); do
    f=$(ls "$1"/$2 2>/dev/null | head -n 1 || true)
    if [ -n "$f" ] && pdfinfo "$f" >/dev/null 2>&1; then
      echo "$f"
      return 0
    fi
    sleep 0.05
  done
  return 1
}
e2e_pages_of() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }

# Waits (up to $2 seconds, default 10) until the process $1 has ended.
e2e_wait_exit() {
  local i
  for i in $(seq $(( ${2:-10} * 100 ))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.01
  done
  return 1
}

# Leaves the main program with X and Y (a short pause before each, as an
# operator's keys come) and checks that process $1 ended, with status 0,
# within 5 seconds; the caller clears its pid afterwards.
e2e_quit_hznt() {
  local rc=0
  sleep 0.3
  e2e_type "x"
  sleep 0.3
  e2e_type "y"
  e2e_wait_exit "$1" 5 || e2e_fail "hznt did not end after X Y"
  wait "$1" || rc=$?
  [ "$rc" = 0 ] || e2e_fail "hznt ended with status $rc"
}

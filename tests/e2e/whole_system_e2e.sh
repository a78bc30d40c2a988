#!/usr/bin/env bash
# The whole system as a user meets it: installed with `cmake --install` into
# a fresh prefix, started by the command of its desktop entry in a real
# window (Xvfb with a window manager), driven with real keys and the mouse
# through the five programs:
#   - the first run: the launcher prepares the working directory, the
#     introduction waits for a key;
#   - a lookup in PROMPT mode; ROAM mode following the mouse;
#   - X Y: the end.
# After it, every file of the working directory is checked against what the
# steps should have left in it, and no working file (index.ovf, a rewrite's
# temporary file, the resort's work file) is left behind.
#
# What the window shows at each step is compared with what the scripted
# runner hzplay renders for the same keys on a copy of the same files.
#   tests/e2e/whole_system_e2e.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
build=$(cd "$bin/.." && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzntslpr hzplay; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"

tmp=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  e2e_stop_x
  if [ -n "${HZ_E2E_KEEP:-}" ]; then echo "screenshots kept in $tmp"; else rm -rf "$tmp"; fi
}
trap cleanup EXIT

# ---- The installed system ----------------------------------------------------
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log" >&2; e2e_fail "install"; }
desktop=$prefix/share/applications/horizonet.desktop
command_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -n "$command_line" ] || e2e_fail "the desktop entry has no Exec line"
export PATH="$prefix/bin:$PATH"
export XDG_DATA_HOME=$tmp/xdg
work=$XDG_DATA_HOME/horizonet
delivered=$prefix/share/horizonet
programs=$prefix/lib/horizonet

# ---- Screens -------------------------------------------------------------------
# The window's picture as the 640 by 350 frame (one sample per frame pixel).
win=
shot() {
  import -window "$win" "$tmp/$1-window.png" 2>/dev/null || return 1
  convert "$tmp/$1-window.png" -sample '640x350!' "$tmp/$1.png" 2>/dev/null
}

# What hzplay shows for PROGRAM after KEYS, on a copy of the files of the
# working directory as they were when the running program started (ref/).
reference() {
  local name=$1 program=$2 keys=$3
  rm -rf "$tmp/refrun" && cp -a "$tmp/ref" "$tmp/refrun"
  mkdir -p "$tmp/$name"
  (cd "$tmp/refrun" && "$programs/hzplay" --keys "$keys" --dump "$tmp/$name" "$program" >/dev/null 2>&1) || true
  [ -s "$tmp/$name/screen.png" ] || e2e_fail "hzplay made no screen for $program after $keys"
}
# The working directory as the program that has just started found it.
remember_files() { rm -rf "$tmp/ref" && cp -a "$work" "$tmp/ref"; }

# Differing pixels of the rows FIRST to LAST (text rows of 14 pixels) between
# the frame $1 and reference $2.
rows_differ() {
  local y=$(( ($3 - 1) * 14 )) h=$(( ($4 - $3 + 1) * 14 ))
  convert "$tmp/$1.png" -crop 640x$h+0+$y +repage "$tmp/$1-rows.png"
  convert "$tmp/$2/screen.png" -crop 640x$h+0+$y +repage "$tmp/$2-rows.png"
  compare -metric AE -fuzz 10% "$tmp/$1-rows.png" "$tmp/$2-rows.png" null: 2>&1 | cut -d' ' -f1
}

# Waits (up to 10 s) until rows FIRST to LAST of the window are those of
# reference $1; the matching frame is kept as $1-frame.png.
wait_rows() {
  local ref=$1 first=$2 last=$3 i n=
  for i in $(seq 100); do
    if shot now; then
      n=$(rows_differ now "$ref" "$first" "$last" || true)
      if [ "$n" = 0 ]; then
        cp "$tmp/now.png" "$tmp/$ref-frame.png"
        return 0
      fi
    fi
    sleep 0.1
  done
  echo "rows $first to $last differ from hzplay's in $n pixels (frames in $tmp)" >&2
  return 1
}

row_text() { sed -n "${2}p" "$tmp/$1/screen.txt" | sed 's/ *$//'; }

# Window point of a frame pixel (the 4:3 picture fills the window).
to_window() {
  local geo w h
  geo=$(xdotool getwindowgeometry --shell "$win")
  w=$(echo "$geo" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geo" | sed -n 's/^HEIGHT=//p')
  echo $(( (2 * $1 + 1) * w / 1280 )) $(( (2 * $2 + 1) * h / 700 ))
}

# Waits for the window of program $1 (it replaces the one before it) and
# focuses it.
wait_program() {
  win=$(e2e_wait_window "$1" 20) || { e2e_shot "$tmp/no-$1.png"; e2e_fail "no $1 window"; }
  e2e_focus "$win"
}

# ---- The window manager ---------------------------------------------------------
e2e_start_x
e2e_start_wm

# ---- First run and the introduction ---------------------------------------------
# shellcheck disable=SC2086
$command_line >"$tmp/out.txt" 2>&1 &
pid=$!
pids+=("$pid")
wait_program hznt
[ -d "$work" ] || e2e_fail "the launcher did not make $work"
for f in "$delivered"/*; do
  cmp -s "$f" "$work/$(basename "$f")" || e2e_fail "the launcher did not copy $(basename "$f")"
done
[ "$(cat "$work/hzntmain.cfg")" = "$(printf 'N\r')" ] || e2e_fail "hzntmain.cfg written before a key"
remember_files
printf 'Y\r\n' >"$tmp/ref/hzntmain.cfg"   # the reference runs start past the introduction
reference intro-ref hznt ""
shot intro || e2e_fail "no screenshot of the introduction"
e2e_key space
e2e_wait_file "$work/hzntmain.cfg" Y 10 || e2e_fail "the introduction did not go on after a key"
echo "first run: working directory prepared, introduction shown, hzntmain.cfg holds Y"

# ---- PROMPT mode: a lookup -------------------------------------------------------
reference lookup hznt "mptG4ABC{Enter}{Enter}1{Enter}"
grep -q "Bearing=" "$tmp/lookup/screen.txt" || e2e_fail "hzplay found no target for G4ABC"
wait_rows intro-ref 3 3 || e2e_fail "the main screen's command line is not there"
e2e_type "mpt"
e2e_type "G4ABC"
e2e_key Return Return
e2e_type "1"
e2e_key Return
wait_rows lookup 23 24 || { cat "$tmp/out.txt" >&2; e2e_fail "the target lines of G4ABC are not hzplay's"; }
echo "lookup: $(row_text lookup 23)"
echo "        $(row_text lookup 24)"

# ---- ROAM mode: the target follows the mouse -------------------------------------
reference roam hznt "mptG4ABC{Enter}{Enter}1{Enter} mr{Mouse 480 200 0}"
e2e_key space
e2e_type "mr"
xdotool mousemove --window "$win" $(to_window 480 200)
wait_rows roam 23 24 || e2e_fail "the \"To:\" line does not follow the pointer to 480,200"
echo "roam:   $(row_text roam 23)"

# ---- Leaving -----------------------------------------------------------------------
e2e_type "x"
e2e_type "y"
for i in $(seq 500); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
kill -0 "$pid" 2>/dev/null && e2e_fail "hznt did not end after X Y"
wait "$pid" || e2e_fail "horizonet ended with status $?"
e2e_wait_gone hznt 5 || e2e_fail "the window stayed after the program ended"

# ---- The working directory afterwards -----------------------------------------------
# Every file: the delivered ones as delivered unless a step changed them, the
# changed ones as the steps should have left them, nothing else.
declare -A expect_changed=([hzntmain.cfg]=1)
for f in "$delivered"/*; do
  name=$(basename "$f")
  [ -n "${expect_changed[$name]:-}" ] && continue
  cmp -s "$f" "$work/$name" || e2e_fail "$name changed, though no step should change it"
done
[ "$(od -An -c "$work/hzntmain.cfg" | tr -s ' ')" = " Y \r \n" ] || e2e_fail "hzntmain.cfg: $(od -c "$work/hzntmain.cfg")"
cmp -s "$delivered/hzntATL.DAT" "$work/hzntATL.DLV" || e2e_fail "hzntATL.DLV is not the delivered atlas"
extra=$(cd "$work" && ls -A | while read -r n; do [ -e "$delivered/$n" ] || [ "$n" = hzntATL.DLV ] || echo "$n"; done)
[ -z "$extra" ] || e2e_fail "files left in the working directory: $extra"
echo "whole system e2e: installed, started from the desktop entry, every step in the real window, the files as they should be"

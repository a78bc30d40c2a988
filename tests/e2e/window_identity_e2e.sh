#!/usr/bin/env bash
# Each of the five programs in a real window under openbox, as a taskbar sees
# it: the title is "Horizonet" with the program's role, the window class is
# "horizonet" (the StartupWMClass of the desktop entry, which
# desktop-file-validate passes without a hint), and the window belongs to the
# program's process.
#   tests/e2e/window_identity_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
command -v xprop >/dev/null || e2e_fail "xprop (x11-utils) is not installed"
command -v desktop-file-validate >/dev/null || e2e_fail "desktop-file-validate is not installed"

desktop=$here/dist/horizonet.desktop
said=$(desktop-file-validate "$desktop" 2>&1) || e2e_fail "desktop-file-validate: $said"
[ -z "$said" ] || e2e_fail "desktop-file-validate has more to say: $said"
class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ "$class" = horizonet ] || e2e_fail "the desktop entry's StartupWMClass is \"$class\""

e2e_workspace
e2e_start_x
e2e_start_wm
mkdir "$tmp/work"
cp "$data"/* "$tmp/work/"
cd "$tmp/work"

expect=(
  "hznt|Horizonet"
  "hzntedhm|Horizonet - home editor"
  "hzntedtg|Horizonet - atlas editor"
  "hzntedxr|Horizonet - cross-reference editor"
  "hzntslpr|Horizonet - printer chooser"
)
for row in "${expect[@]}"; do
  program=${row%%|*}
  title=${row#*|}
  [ "$(e2e_title "$program")" = "$title" ] || e2e_fail "lib.sh names the window of $program \"$(e2e_title "$program")\""
  "$bin/$program" >"$tmp/$program.out" 2>&1 &
  pid=$!
  win=$(e2e_wait_window "$program" 20) || { cat "$tmp/$program.out" >&2; e2e_fail "no window titled \"$title\" for $program"; }
  props=$(xprop -id "$win" WM_CLASS _NET_WM_NAME WM_NAME _NET_WM_PID)
  echo "$props" | grep -qx 'WM_CLASS(STRING) = "horizonet", "horizonet"' ||
    e2e_fail "$program: the window class is not horizonet: $props"
  echo "$props" | grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$title\"" || e2e_fail "$program: $props"
  echo "$props" | grep -qxF "WM_NAME(STRING) = \"$title\"" || e2e_fail "$program: $props"
  echo "$props" | grep -qx "_NET_WM_PID(CARDINAL) = $pid" || e2e_fail "$program: not the window of process $pid: $props"
  # Closed from the window manager's side, the program ends.
  xdotool windowclose "$win" 2>/dev/null || true
  for i in $(seq 1000); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  kill -0 "$pid" 2>/dev/null && e2e_fail "$program did not end when its window was closed"
  wait "$pid" 2>/dev/null || true
  pid=
done
echo "window identity: the five windows are titled by their role, of class horizonet"

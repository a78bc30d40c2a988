#!/usr/bin/env bash
# The main program in a real window, driven with xdotool:
#   - the first run shows the introduction and a key goes on (the flag file
#     then holds "Y");
#   - "M" "P" (PROMPT mode), "T", a real call sign, Enter, Enter and entry 1:
#     the target lines show its bearing and distance and the map its line;
#   - a key, "M" "R" (ROAM mode) and mouse moves: the "To:" line follows the
#     pointer;
#   - "X" "Y": the program ends and index.ovf is gone.
# What the window shows is compared with what the scripted runner hzplay
# renders for the keys typed so far (tests/e2e/lib.sh, e2e_expect): each
# step waits for the window to show it before the next keys go.
#   tests/e2e/hznt_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzplay; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"

e2e_workspace

mkdir "$tmp/work"
cp "$data"/* "$tmp/work/"
printf 'N\r\n' >"$tmp/work/hzntmain.cfg"  # a first run

e2e_start_x
cd "$tmp/work"
"$bin/hznt" >"$tmp/out.txt" 2>&1 &
pid=$!
e2e_session hznt "$tmp/work"

# The introduction waits for a key; the flag is written after it.
e2e_expect intro "$e2e_whole" 3000 || e2e_fail "the introduction is not hzplay's"
[ "$(cat hzntmain.cfg)" = "$(printf 'N\r')" ] || e2e_fail "hzntmain.cfg written before a key"
e2e_keys " "
e2e_wait_file hzntmain.cfg Y 10 || e2e_fail "the introduction did not go on after a key"
e2e_expect main "$e2e_command_row" 0 || e2e_fail "no main screen after the introduction"

# PROMPT mode, a call sign, the first entry of its list.
e2e_keys "mptG4ABC{Enter}{Enter}1{Enter}"
e2e_expect target "$e2e_target_rows" 0 || { cat "$tmp/out.txt" >&2; e2e_fail "the target lines are not hzplay's"; }
grep -q "Bearing=" "$tmp/target/screen.txt" || e2e_fail "hzplay found no target for G4ABC"
white=$(convert "$tmp/target-frame.png" -crop 620x264+10+42 +repage -fill black +opaque white \
  -format '%[fx:int(mean*w*h)]' info:)
[ "$white" -gt 50 ] || e2e_fail "no line from home to the target on the map ($white white pixels)"
echo "target: $(e2e_row_text target 23)"
echo "        $(e2e_row_text target 24)"

# ROAM mode: the lines follow the pointer.
e2e_keys " m"
e2e_expect mode-menu "$e2e_dialog" 0 || e2e_fail "no mode menu"
e2e_keys "r"
e2e_expect roam "$e2e_command_row" 0 || e2e_fail "not in ROAM mode after M R"
e2e_keys "{Mouse 320 101 0}"
e2e_expect roam1 "$e2e_target_rows" 0 || e2e_fail "the \"To:\" line does not follow the pointer to 320,101"
echo "roam:   $(e2e_row_text roam1 23)"
e2e_keys "{Mouse 480 200 0}"
e2e_expect roam2 "$e2e_target_rows" 0 || e2e_fail "the \"To:\" line does not follow the pointer to 480,200"
echo "roam:   $(e2e_row_text roam2 23)"

# Leaving.
e2e_keys "x"
e2e_expect exit-question "$e2e_dialog" 0 || e2e_fail "X did not ask whether to leave"
e2e_keys "y"
e2e_wait_exit "$pid" 5 || e2e_fail "hznt did not end after X Y"
wait "$pid" || e2e_fail "hznt ended with status $?"
pid=
[ -e index.ovf ] && e2e_fail "index.ovf is left behind"
echo "hznt e2e: introduction, lookup, ROAM mode and exit in a real window"

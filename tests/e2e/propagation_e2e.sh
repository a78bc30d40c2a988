#!/usr/bin/env bash
# The propagation screens of the main program in a real window, driven with
# xdotool under a window manager:
#   - PROMPT mode, a target looked up; "U" "C": the current estimate; "H": an
#     hour on; "D": a day on; Esc: the map again;
#   - "U" "P": the 24-hour prediction graph on the 640 by 200 screen; a key:
#     the main screen again;
#   - ROAM mode, a button on the map: the estimate for the point under the
#     pointer, staying up after the opening press is released; a second press:
#     the map again while it is held, and after its release;
#   - "U" "M": the MUF map; "H": an hour on; a key: the map again;
#   - "U" "S" "105" Enter: hzntss#.DAT holds " 105 " CR LF.
# Each screen is compared with what the scripted runner hzplay shows for the
# keys typed so far at the same minute (tests/e2e/lib.sh, e2e_expect), and
# each step waits for it before the next keys go. The time from the "P" to the finished graph is
# printed.
#   tests/e2e/propagation_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzplay; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"

e2e_workspace

e2e_fresh_workdir "$tmp/work"

title_down=640x322+0+28  # the MUF map with its title row

e2e_start_x
e2e_start_wm
cd "$tmp/work"
"$bin/hznt" >"$tmp/out.txt" 2>&1 &
pid=$!
e2e_session hznt "$tmp/work"
e2e_expect main "$e2e_command_row" 0 || e2e_fail "no main screen"

# PROMPT mode and a target.
e2e_keys "m"
e2e_expect mode "$e2e_dialog" 0 || e2e_fail "no mode menu"
e2e_keys "p"
e2e_expect prompt "$e2e_command_row" 0 || e2e_fail "not in PROMPT mode after M P"
e2e_keys "t"
e2e_expect target-entry "$e2e_dialog" 0 || e2e_fail "no target dialog"
e2e_keys "G4ABC{Enter}{Enter}1{Enter}"
e2e_expect target "$e2e_target_rows" 0 || e2e_fail "the target lines are not hzplay's"
e2e_keys " "

# The current estimate, an hour on, and back to the map.
e2e_keys "u"
e2e_expect menu "$e2e_dialog" 0 || e2e_fail "no MUF/LUF menu"
e2e_keys "c"
e2e_expect estimate "$e2e_dialog" 0 || { cat "$tmp/out.txt" >&2; e2e_fail "the estimate is not hzplay's"; }
echo "estimate: $(e2e_dialog_text estimate 12)"
echo "          $(e2e_dialog_text estimate 14)"
e2e_keys "h"
e2e_expect hour "$e2e_dialog" 0 || e2e_fail "\"H\" did not step the estimate an hour on"
echo "     +1h: $(e2e_dialog_text hour 12)"
e2e_keys "d"
e2e_expect day "$e2e_dialog" 0 || e2e_fail "\"D\" did not step the estimate a day on"
echo "     +1d: $(e2e_dialog_text day 12)"
e2e_keys "{Esc}"
e2e_expect map "$e2e_below_header" 0 || e2e_fail "Esc did not bring the map back"

# The 24-hour prediction, and a key back to the main screen.
e2e_keys "u"
e2e_expect graph-menu "$e2e_dialog" 0 || e2e_fail "no MUF/LUF menu for the graph"
start=$(date +%s%N)
e2e_keys "p"
e2e_expect graph "$e2e_graph" 0 200 || e2e_fail "the graph is not hzplay's"
echo "graph: shown within $(( ($(date +%s%N) - start) / 1000000 )) ms of the key (screenshot polling included)"
e2e_keys " "
e2e_expect back "$e2e_below_header" 0 || e2e_fail "a key did not bring the main screen back"

# The MUF map (its title row included), an hour on, and a key back.
e2e_keys "u"
e2e_expect mufmenu "$e2e_dialog" 0 || e2e_fail "no MUF/LUF menu for the MUF map"
start=$(date +%s%N)
e2e_keys "m"
e2e_expect mufmap "$title_down" 0 || e2e_fail "the MUF map is not hzplay's"
echo "MUF map: shown within $(( ($(date +%s%N) - start) / 1000000 )) ms of the key (screenshot polling included)"
echo "         $(e2e_row_text mufmap 3)"
e2e_keys "h"
e2e_expect mufhour "$title_down" 0 || e2e_fail "\"H\" did not step the MUF map an hour on"
echo "     +1h:$(e2e_row_text mufhour 3)"
e2e_keys " "
e2e_expect mufback "$e2e_below_header" 0 || e2e_fail "a key did not bring the map back from the MUF map"

# ROAM mode: a button on the map opens the estimate for the point. What must
# not change is looked at after half a second (there is no event to wait for).
e2e_keys "m"
e2e_expect roam-menu "$e2e_dialog" 0 || e2e_fail "no mode menu"
e2e_keys "r"
e2e_expect roam-mode "$e2e_command_row" 0 || e2e_fail "not in ROAM mode after M R"
e2e_keys "{Mouse 320 101 0}"
e2e_expect pointed "$e2e_target_rows" 0 || e2e_fail "the target lines do not follow the pointer to 320,101"
e2e_keys "{Mouse 320 101 1}"
e2e_expect roam "$e2e_dialog" 0 || e2e_fail "a button in ROAM mode did not show the estimate"
e2e_keys "{Mouse 320 101 0}"
sleep 0.5
e2e_frame_shot released
[ "$(e2e_region_differs released roam "$e2e_dialog")" = 0 ] || e2e_fail "the estimate closed on the opening press's release"
e2e_keys "{Mouse 320 101 1}"
e2e_expect closed "$e2e_dialog" 0 || e2e_fail "a second press did not close the estimate"
sleep 0.5
e2e_frame_shot held
[ "$(e2e_region_differs held closed "$e2e_dialog")" = 0 ] || e2e_fail "the closing press, held, opened the estimate again"
e2e_keys "{Mouse 320 101 0}"
sleep 0.5
e2e_frame_shot still
[ "$(e2e_region_differs still closed "$e2e_dialog")" = 0 ] || e2e_fail "the estimate came back after the closing press"

# The sunspot number.
e2e_keys "u"
e2e_expect sunspot-menu "$e2e_dialog" 0 || e2e_fail "no MUF/LUF menu for the sunspot number"
e2e_keys "s"
e2e_expect sunspot "$e2e_dialog" 0 || e2e_fail "no sunspot screen"
e2e_keys "105{Enter}"
bytes() { od -An -tx1 hzntss#.DAT | tr -d ' \n'; }
for i in $(seq 500); do
  [ "$(bytes)" = 20313035200d0a ] && break
  sleep 0.01
done
[ "$(bytes)" = 20313035200d0a ] || e2e_fail "hzntss#.DAT holds $(od -An -c hzntss#.DAT), not \" 105 \" CR LF"
# The box shows the number taken until a key closes it.
e2e_expect sunspot-taken "$e2e_dialog" 0 || e2e_fail "the sunspot box does not show the number taken"
e2e_keys " "
e2e_expect sunspot-closed "$e2e_dialog" 0 || e2e_fail "a key did not close the sunspot box"

# Leaving.
e2e_keys "x"
e2e_expect exit-question "$e2e_dialog" 0 || e2e_fail "X did not ask whether to leave"
e2e_keys "y"
e2e_wait_exit "$pid" 5 || e2e_fail "hznt did not end after X Y"
wait "$pid" || e2e_fail "hznt ended with status $?"
pid=
echo "propagation e2e: U C H D Esc, U P and a key, the ROAM button, U S 105 Enter in a real window"

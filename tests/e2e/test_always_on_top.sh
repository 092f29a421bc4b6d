#!/usr/bin/env bash
# File > Always on top with real keys under a window manager: the window gets
# the window manager's above state and loses it again, keeps its place and
# its id, and keeps the state through compact mode on and off.
source "$(dirname "$0")/lib.sh"
e2e_need xwininfo
e2e_begin

e2e_start_empty_note
win=$E2E_WIN

above() { e2e_on_top "$win"; }
not_above() { ! e2e_on_top "$win"; }
# Client area on the screen: "X,Y WxH".
geometry() {
  xwininfo -id "$win" 2>/dev/null | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { print x "," y " " w "x" h }'
}
geometry_is() { [[ "$(geometry)" == "$1" ]]; }
geometry_is_not() { [[ "$(geometry)" != "$1" ]]; }
shown() { xwininfo -id "$win" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# Tools has no access key: reach it from Edit. Compact Note follows Document
# Info, as Check Spelling is disabled.
compact_note() {
  e2e_key alt+e
  e2e_key Right
  e2e_key Right
  e2e_key Down
  e2e_key Return
}

e2e_check "not on top at start" not_above
normal=$(geometry)
echo "normal geometry: $normal"

e2e_key alt+f
e2e_key a
e2e_check "Always on top sets _NET_WM_STATE_ABOVE" e2e_eventually above
e2e_check "the window keeps its place and size" geometry_is "$normal"
e2e_check "the window stays shown" shown
e2e_shot on-top

compact_note
e2e_check "compact mode shrinks the window" e2e_eventually geometry_is_not "$normal"
compact=$(geometry)
echo "compact geometry: $compact"
e2e_check "compact mode keeps the place" test "${compact%% *}" = "${normal%% *}"
e2e_check "on top in compact mode" above
e2e_shot compact
compact_note
e2e_check "compact mode off restores the window" e2e_eventually geometry_is "$normal"
e2e_check "on top after compact mode" above

# "&File" and "&Format" share their access key; the Alt+E above lets Alt+F
# open the first of them again.
e2e_key alt+f
e2e_key a
e2e_check "Always on top again clears _NET_WM_STATE_ABOVE" e2e_eventually not_above
e2e_check "the window keeps its place and size" geometry_is "$normal"
e2e_check "the window stays shown" shown
e2e_shot released

# Exit with the empty note ends the program.
e2e_key Escape
e2e_expect_exit
e2e_check "compact mode stored as False" test "$(e2e_setting_value Harrowby Scrivlet pack)" = False
echo "PASS: always on top"

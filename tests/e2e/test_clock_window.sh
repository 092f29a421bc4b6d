#!/usr/bin/env bash
# The clock window with real keys and clicks: it opens from the Tools menu at
# its place, outlives the note window, keeps the program running until it is
# closed itself, and its big button closes it.
source "$(dirname "$0")/lib.sh"
e2e_need xwininfo
e2e_begin

e2e_settings 'Scrivlet Gold' Settings newnote 0

# Tools has no access key: reach it from Edit. The clock entry comes after
# Document Info and Compact Note (Check Spelling is disabled).
open_clock() {
  e2e_key alt+e
  e2e_key Right
  e2e_key Right
  e2e_key Down
  e2e_key Down
  e2e_key Return
}
client_place() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { print x "," y " " w "x" h }'
}

for way_out in button close-box; do
  e2e_launch
  e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
  open_clock
  clock=$(e2e_wait_window '^Scrivlet Clock$')
  # Client area 3360 x 945 twips at 5400, 1080.
  e2e_check "clock window at its place" test "$(client_place "$clock")" = "360,72 224x63"
  e2e_shot "clock-$way_out"

  # Exit in the note window (its note is empty, so nothing is asked).
  e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
  e2e_key Escape
  e2e_wait_gone '^Untitled - Scrivlet Gold$'
  sleep 1
  e2e_check "the program keeps running with the clock open" e2e_running
  e2e_check "the clock window stays" xdotool search --onlyvisible --name '^Scrivlet Clock$'

  clock=$(e2e_wait_window '^Scrivlet Clock$')
  if [[ $way_out == button ]]; then
    # The big button, whatever time it shows.
    xdotool mousemove --window "$clock" 120 32
    sleep 0.3
    xdotool click 1
  else
    e2e_key alt+F4
  fi
  e2e_wait_gone '^Scrivlet Clock$'
  e2e_expect_exit
  echo "PASS: closing the clock ($way_out) ends the program"
done
echo "PASS: clock window"

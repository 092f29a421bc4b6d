#!/usr/bin/env bash
# The settings dialog with real keys: Enter and Esc do nothing in it (Esc must
# not reach the note window, where it means Exit), Cancel stores nothing, OK
# stores the name as typed, and the next start uses it.
source "$(dirname "$0")/lib.sh"
e2e_begin

e2e_settings 'Scrivlet Gold' Settings newnote 0

# Tools has no access key: reach it from Edit; Settings.. is its last entry.
open_settings() {
  e2e_key alt+e
  e2e_key Right
  e2e_key Right
  e2e_key Up
  e2e_key Return
}

e2e_launch
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
open_settings
e2e_wait_window '^Scrivlet Settings$' >/dev/null
e2e_key ctrl+a
e2e_type "Not stored"
e2e_key Return
e2e_key Escape
sleep 0.5
e2e_check "Enter and Esc leave the dialog open" xdotool search --onlyvisible --name '^Scrivlet Settings$'
e2e_check "Esc did not reach the note window" xdotool search --onlyvisible --name '^Untitled - Scrivlet Gold$'
e2e_check "nothing stored yet" test -z "$(e2e_setting_value 'Scrivlet Gold' Settings DTitle)"
e2e_shot settings-typed

# Cancel (Tab from the text box to OK, then to Cancel; Space presses it).
e2e_key Tab
e2e_key Tab
e2e_key space
e2e_wait_gone '^Scrivlet Settings$'
e2e_check "Cancel stores nothing" test -z "$(e2e_setting_value 'Scrivlet Gold' Settings DTitle)"

open_settings
e2e_wait_window '^Scrivlet Settings$' >/dev/null
e2e_key ctrl+a
e2e_type "Weekly plan"
e2e_key Tab
e2e_key space
e2e_wait_gone '^Scrivlet Settings$'
# The settings file is written beside the program's work, a moment later.
name_stored() {
  [[ "$(e2e_setting_value 'Scrivlet Gold' Settings DTitle)" == "Weekly plan" ]] \
    && grep -q '^Twip31=$' "$XDG_CONFIG_HOME/scrivlet-gold/Scrivlet Gold.ini"
}
e2e_check "OK stores the name" e2e_eventually name_stored
e2e_check "OK writes Twip31" grep -q '^Twip31=$' "$XDG_CONFIG_HOME/scrivlet-gold/Scrivlet Gold.ini"
e2e_check "the open note keeps its name" xdotool search --onlyvisible --name '^Untitled - Scrivlet Gold$'

e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_key Escape
e2e_expect_exit

# The next start names the note with it.
e2e_launch
e2e_wait_window '^Weekly plan - Scrivlet Gold$' >/dev/null
e2e_key Escape
e2e_expect_exit
echo "PASS: settings dialog"

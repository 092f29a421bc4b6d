#!/usr/bin/env bash
# Start-up with real keys: the welcome dialog, naming a note, the save
# question on Esc, and the quit question of the welcome dialog.
source "$(dirname "$0")/lib.sh"
e2e_begin

# First start: the welcome dialog, which leaves its first-run marks.
e2e_launch
e2e_wait_window '^Welcome to Scrivlet Gold\.$' >/dev/null
# The mark is written beside the start, not before it: give it a moment.
first_run_mark() { [[ "$(e2e_setting_value 'Scrivlet Gold' Info 'I am here')" == yes ]]; }
e2e_check "first-run mark written" e2e_eventually first_run_mark
e2e_type "Shopping"
e2e_key Return
win=$(e2e_wait_window '^Shopping - Scrivlet Gold$')
e2e_check "welcome dialog closed" e2e_wait_gone '^Welcome to Scrivlet Gold\.$'
e2e_type "milk"
e2e_shot typed

# Esc from inside the note runs Exit, which asks to save; Esc cancels that.
e2e_key Escape
e2e_wait_window '^Save Changes$' >/dev/null
e2e_key Escape
e2e_wait_gone '^Save Changes$'
e2e_check "Cancel keeps the program" e2e_running
e2e_wait_window '^Shopping - Scrivlet Gold$' >/dev/null
# No closes without saving and ends the program.
e2e_exit_discarding
e2e_check "compact mode stored as False" test "$(e2e_setting_value Harrowby Scrivlet pack)" = False

# With the welcome dialog switched off the note opens with the default name.
e2e_start_empty_note
e2e_key Escape
e2e_expect_exit

# Closing the welcome dialog alone asks whether to quit.
e2e_settings 'Scrivlet Gold' Settings newnote 1
e2e_launch
e2e_wait_window '^Welcome to Scrivlet Gold\.$' >/dev/null
e2e_key alt+F4
e2e_wait_window '^Exit Scrivlet$' >/dev/null
e2e_shot quit-question
e2e_key Escape
e2e_wait_gone '^Exit Scrivlet$'
e2e_check "Cancel keeps the welcome dialog" e2e_running
e2e_wait_window '^Welcome to Scrivlet Gold\.$' >/dev/null
e2e_key alt+F4
e2e_wait_window '^Exit Scrivlet$' >/dev/null
e2e_key Return
e2e_expect_exit
echo "PASS: start-up"

#!/usr/bin/env bash
# Keys that the text editor binds too must reach the menu while the note has
# the focus: Shift+Del (File > Close, not cut), Ctrl+D (Edit > Date Stamp,
# not delete) and Alt+Backspace (Tools > Start Wrenfold, not undo). Esc runs
# Exit from anywhere.
source "$(dirname "$0")/lib.sh"
e2e_begin
e2e_settings 'Scrivlet Gold' Settings newnote 0

# Ctrl+D in an empty note: a date stamp makes the note non-empty, so Exit
# asks to save. The editor's own Ctrl+D would leave it empty.
e2e_launch
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_key ctrl+d
e2e_shot date-stamp
e2e_key Escape
e2e_wait_window '^Save Changes$' >/dev/null
echo "PASS: Ctrl+D stamped the date"
e2e_key alt+n
e2e_expect_exit

# Shift+Del with text selected closes the note (and asks to save first)
# instead of cutting the text.
e2e_launch
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_type "some text"
e2e_key ctrl+a shift+Delete
e2e_wait_window '^Save Changes$' >/dev/null
echo "PASS: Shift+Del ran File > Close"
e2e_key alt+n
e2e_wait_window '^Welcome to Scrivlet Gold\.$' >/dev/null
echo "PASS: the welcome dialog is back"
e2e_key alt+F4
e2e_wait_window '^Exit Scrivlet$' >/dev/null
e2e_key Return
e2e_expect_exit

# Alt+Backspace starts the companion suite, which first explains itself.
e2e_launch
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_type "ab"
e2e_key alt+BackSpace
e2e_wait_window '^Scrivlet Gold$' >/dev/null
e2e_shot wrenfold
echo "PASS: Alt+Backspace ran Tools > Start Wrenfold"
e2e_key Return
e2e_wait_window '^Scrivlet Gold$' >/dev/null
e2e_key Return
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_exit_discarding

#!/usr/bin/env bash
# Keys as a desktop user presses them, under X11 with real key presses:
# Alt with a key nothing is bound to types nothing, while AltGr still types
# (German layout); Alt+F opens File every time, though Format shares its
# access key; Enter on a focused button clicks that button.
source "$(dirname "$0")/lib.sh"
e2e_need xclip setxkbmap
e2e_begin

# The whole note as the clipboard gets it from Ctrl+A, Ctrl+C.
e2e_start_empty_note
win=$E2E_WIN

# Alt+T: there is no Tools access key. With the whole note selected, the
# letter would have replaced it.
e2e_type "keep me"
e2e_key ctrl+a
e2e_key alt+t
e2e_key alt+shift+q alt+5
e2e_shot alt-letters
e2e_check "Alt+T, Alt+Shift+Q and Alt+5 leave the selected note as it was" \
  test "$(e2e_note_text)" = "keep me"

# AltGr on a German layout: AltGr+E gives the euro sign, AltGr+Q the at sign.
setxkbmap -layout de || e2e_fail "setxkbmap could not switch to the German layout"
e2e_key ctrl+End
e2e_key ISO_Level3_Shift+e ISO_Level3_Shift+q
setxkbmap -layout us
e2e_shot altgr
e2e_check "AltGr+E and AltGr+Q type € and @" test "$(e2e_note_text)" = "keep me€@"

# Alt+F then A, twice: File > Always on top on, then off again. Were Alt+F
# to alternate with Format, the second A would not reach File.
above() { e2e_on_top "$win"; }
not_above() { ! e2e_on_top "$win"; }
e2e_check "not on top at start" not_above
e2e_key alt+f
e2e_key a
e2e_check "Alt+F, A: on top" e2e_eventually above
e2e_key alt+f
e2e_key a
e2e_check "Alt+F, A again: no longer on top" e2e_eventually not_above
e2e_key alt+f
e2e_key a
e2e_check "Alt+F, A a third time: on top again" e2e_eventually above

# In the open File menu, F (no entry of File has it) moves to Format, whose
# F&ont.. entry then does not take the next F: back to File, where A works.
e2e_key alt+f
e2e_key f
e2e_shot format-open
e2e_key f
e2e_key a
e2e_check "F in File moves to Format and F again back to File" e2e_eventually not_above

# Enter on a focused command button clicks it. Tab types into the note;
# Shift+Tab leaves it for the last button, Exit: two more are About.
e2e_key shift+Tab shift+Tab shift+Tab
e2e_key Return
e2e_wait_window '^About Scrivlet Gold$' >/dev/null
echo "PASS: Enter on the focused About button opens the about box"
# The focus starts on OK; System Info comes before it.
e2e_key shift+Tab
e2e_shot about-sysinfo-focused
e2e_key Return
e2e_wait_window '^Scrivlet Gold$' >/dev/null
echo "PASS: Enter on the focused System Info button runs it"
e2e_key Return
e2e_wait_window '^About Scrivlet Gold$' >/dev/null
e2e_key Tab
e2e_key Return
e2e_wait_gone '^About Scrivlet Gold$'
echo "PASS: Enter on the focused OK button closes the about box"

# The settings dialog has no default button: Enter in the name box does
# nothing, Enter on the focused OK stores the name.
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_key alt+e Right Right Up Return
e2e_wait_window '^Scrivlet Settings$' >/dev/null
e2e_key ctrl+a
e2e_type "by Enter"
e2e_key Return
e2e_check "Enter in the name box stores nothing" test -z "$(e2e_setting_value 'Scrivlet Gold' Settings DTitle)"
e2e_key Tab
e2e_key Return
e2e_wait_gone '^Scrivlet Settings$'
e2e_check "Enter on the focused OK stored the name" \
  test "$(e2e_setting_value 'Scrivlet Gold' Settings DTitle)" = "by Enter"

e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_exit_discarding

# The welcome dialog: Tab from the title box past the check box and OK to
# Open Note; Enter there opens the Open dialog, not a note named "".
e2e_settings 'Scrivlet Gold' Settings newnote 1
e2e_launch
e2e_wait_window '^Welcome to Scrivlet Gold\.$' >/dev/null
e2e_key Tab Tab Tab
e2e_key Return
e2e_wait_window '^Open$' >/dev/null
e2e_shot open-dialog
echo "PASS: Enter on the focused Open Note opens the Open dialog"
e2e_key Escape
e2e_wait_window ' - Scrivlet Gold$' >/dev/null
e2e_key Escape
e2e_expect_exit
echo "PASS: desktop keys"

#!/usr/bin/env bash
# Saving and opening a note with real keys and Qt's own file dialog: Ctrl+S
# asks for a name the first time and writes RTF, the second time writes
# without asking; Shift+Del closes the note (it must win over the editor's own
# cut key) and brings back the welcome dialog, whose Open Note reads the file
# back; the window's Open then names the note after the file.
source "$(dirname "$0")/lib.sh"
e2e_begin

notes="$E2E_DIR/notes"
mkdir -p "$notes"
saved="$notes/shopping list.slg"
copy="$notes/copy.slg"

is_rtf() {
  [[ "$(head -c 6 "$1")" == '{\rtf1' ]]
}


e2e_start_empty_note
e2e_type "Milk and bread"

# First save: the dialog proposes the title; the typed path is written as RTF.
e2e_save_note_as "$saved"
e2e_check "Save wrote the file" e2e_wait_file_contains "$saved" "Milk and bread"
e2e_check "the file is RTF" is_rtf "$saved"
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_check "saving keeps the note's title" test -n "$(xdotool search --onlyvisible --name '^Untitled - Scrivlet Gold$')"

# Second save: no dialog, the same file.
e2e_type " and eggs"
e2e_key ctrl+s
e2e_check "the second Save wrote without asking" e2e_wait_file_contains "$saved" "Milk and bread and eggs"
e2e_check "no dialog came" e2e_no_window '^Save As$'
e2e_shot saved

# Shift+Del is File > Close: the save question, then the welcome dialog.
e2e_key shift+Delete
e2e_wait_window '^Save Changes$' >/dev/null
e2e_shot close-question
e2e_key alt+n
e2e_wait_window '^Welcome to Scrivlet Gold\.$' >/dev/null
e2e_check "the note window closed" e2e_wait_gone '^Untitled - Scrivlet Gold$'
e2e_check "the cut key did not empty the file" e2e_wait_file_contains "$saved" "Milk and bread and eggs"
e2e_shot welcome

# Open Note in the welcome dialog reads the file into a note that keeps its
# own name; Save then asks for a file, so the opened file is not overwritten.
e2e_key alt+o
e2e_choose_file '^Open$' "$saved"
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_check "the welcome dialog closed" e2e_wait_gone '^Welcome to Scrivlet Gold\.$'
e2e_shot opened-from-welcome
e2e_save_note_as "$copy"
e2e_check "the note read back holds the text" e2e_wait_file_contains "$copy" "Milk and bread and eggs"
e2e_check "the copy is RTF" is_rtf "$copy"

# The window's own Open names the note after the file.
e2e_open_note_discarding "$saved"
e2e_wait_window '^shopping list - Scrivlet Gold$' >/dev/null
e2e_shot opened
echo "PASS: Open names the note after its file"

e2e_exit_discarding
echo "PASS: save and open"

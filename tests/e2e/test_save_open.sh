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

# Types PATH into the file dialog titled like TITLE and accepts it. The name
# completer's popup may eat the first Return, so Return is pressed again while
# the same dialog is still up.
accept_file_dialog() {
  local title=$1 path=$2 dialog n
  dialog=$(e2e_wait_window "$title")
  e2e_key ctrl+a
  e2e_type "$path"
  for n in 1 2 3; do
    e2e_key Return
    sleep 0.3
    xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -qx "$dialog" || return 0
  done
  e2e_fail "the '$title' dialog did not take $path"
}

wait_file_contains() {
  local file=$1 text=$2 n
  for n in $(seq 100); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

is_rtf() {
  [[ "$(head -c 6 "$1")" == '{\rtf1' ]]
}

no_window() {
  ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

e2e_settings 'Scrivlet Gold' Settings newnote 0
e2e_launch
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_type "Milk and bread"

# First save: the dialog proposes the title; the typed path is written as RTF.
e2e_key ctrl+s
accept_file_dialog '^Save As$' "$saved"
e2e_check "Save wrote the file" wait_file_contains "$saved" "Milk and bread"
e2e_check "the file is RTF" is_rtf "$saved"
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_check "saving keeps the note's title" test -n "$(xdotool search --onlyvisible --name '^Untitled - Scrivlet Gold$')"

# Second save: no dialog, the same file.
e2e_type " and eggs"
e2e_key ctrl+s
e2e_check "the second Save wrote without asking" wait_file_contains "$saved" "Milk and bread and eggs"
e2e_check "no dialog came" no_window '^Save As$'
e2e_shot saved

# Shift+Del is File > Close: the save question, then the welcome dialog.
e2e_key shift+Delete
e2e_wait_window '^Save Changes$' >/dev/null
e2e_shot close-question
e2e_key alt+n
e2e_wait_window '^Welcome to Scrivlet Gold\.$' >/dev/null
e2e_check "the note window closed" e2e_wait_gone '^Untitled - Scrivlet Gold$'
e2e_check "the cut key did not empty the file" wait_file_contains "$saved" "Milk and bread and eggs"
e2e_shot welcome

# Open Note in the welcome dialog reads the file into a note that keeps its
# own name; Save then asks for a file, so the opened file is not overwritten.
e2e_key alt+o
accept_file_dialog '^Open$' "$saved"
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_check "the welcome dialog closed" e2e_wait_gone '^Welcome to Scrivlet Gold\.$'
e2e_shot opened-from-welcome
e2e_key ctrl+s
accept_file_dialog '^Save As$' "$copy"
e2e_check "the note read back holds the text" wait_file_contains "$copy" "Milk and bread and eggs"
e2e_check "the copy is RTF" is_rtf "$copy"

# The window's own Open names the note after the file.
e2e_key ctrl+o
e2e_wait_window '^Open Note$' >/dev/null
e2e_key alt+n
accept_file_dialog '^Open$' "$saved"
e2e_wait_window '^shopping list - Scrivlet Gold$' >/dev/null
e2e_shot opened
echo "PASS: Open names the note after its file"

e2e_key Escape
e2e_wait_window '^Save Changes$' >/dev/null
e2e_key alt+n
e2e_expect_exit
echo "PASS: save and open"

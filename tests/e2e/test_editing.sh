#!/usr/bin/env bash
# Editing with real keys under X11, where the editor's own bindings claim
# Ctrl+D (delete a character): the stamps' keys still stamp at the start of
# the note, the note's text goes out plain with plain line breaks, and Edit >
# Undo takes back the last edit.
source "$(dirname "$0")/lib.sh"
e2e_need xclip
e2e_begin

e2e_settings 'Scrivlet Gold' Settings newnote 0

# The whole note as the clipboard gets it from Ctrl+A, Ctrl+C.
e2e_launch
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_type "first"
e2e_key Return
e2e_type "second"
# The caret stands before the "s" of "second": an editor's Ctrl+D would
# delete it.
e2e_key Home
e2e_key ctrl+d
e2e_key ctrl+t
e2e_shot stamped

text=$(e2e_note_text)
mapfile -t lines <<<"$text"
e2e_check "four lines" test "${#lines[@]}" -eq 4
e2e_check "the time stamp first, with seconds" \
  bash -c '[[ $1 =~ [0-9]+:[0-9][0-9]:[0-9][0-9] ]]' _ "${lines[0]}"
e2e_check "the date stamp next" bash -c '[[ $1 =~ [0-9] && ! $1 =~ : ]]' _ "${lines[1]}"
e2e_check "the note below untouched" test "${lines[2]}|${lines[3]}" = "first|second"
e2e_check "no CR on the clipboard" bash -c '[[ $1 != *$'"'"'\r'"'"'* ]]' _ "$text"

# Edit > Undo (the menu's first entry) takes back the time stamp.
e2e_key alt+e
e2e_key Return
sleep 0.3
mapfile -t lines <<<"$(e2e_note_text)"
e2e_check "undo removed the time stamp" test "${#lines[@]}" -eq 3
e2e_check "the date stamp stays" test "${lines[1]}|${lines[2]}" = "first|second"

e2e_exit_discarding
echo "PASS: editing"

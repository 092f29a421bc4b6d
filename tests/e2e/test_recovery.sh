#!/usr/bin/env bash
# A note outlives the program: typed into the real program, killed with
# SIGKILL (no chance to react), started again with the same home, "Recover
# Note" answered Yes: the text and its bold run are back, and Save asks for a
# name. A signal at that question ends the program and keeps the note.
# SIGTERM keeps a note typed a moment before it (no pause needed), and
# No at the question deletes the copy. A program that ends normally with
# nothing unsaved leaves nothing behind.
source "$(dirname "$0")/lib.sh"
e2e_begin

notes="$E2E_DIR/notes"
mkdir -p "$notes"
recovery="$HOME/.local/state/scrivlet-gold/recovery"

# True when a copy in the recovery folder holds TEXT (within a few seconds).
copy_has() { grep -qF -- "$1" "$recovery"/*.recovery 2>/dev/null; }
copy_holds() { e2e_eventually copy_has "$1"; }

no_copy_left() {
  ! compgen -G "$recovery/*.recovery" >/dev/null
}

# A note with a bold word, from a file, then typed on.
printf '%s' '{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Milk and {\b bread}\par}' >"$notes/shopping.slg"
e2e_start_empty_note
e2e_open_note "$notes/shopping.slg"
e2e_wait_window '^shopping - Scrivlet Gold$' >/dev/null
e2e_check "an opened note has no copy" no_copy_left
e2e_key ctrl+End
e2e_type " and eggs"
e2e_check "a copy follows the note after a pause" copy_holds "and eggs"
e2e_check "the copy keeps the bold run" grep -qE '\\b[ 0-9]?bread|\\b bread' "$recovery"/*.recovery
kill -9 "$E2E_PID"
e2e_expect_exit
e2e_check "the copy outlives kill -9" copy_holds "and eggs"

# A signal while the question is up ends the program, as at any other time:
# it does not go on to run with the note.
e2e_launch
e2e_wait_window '^Recover Note$' >/dev/null
kill -TERM "$E2E_PID"
e2e_expect_exit
e2e_check "a signal at the question keeps the note" copy_holds "and eggs"

# Started again: the question, Yes, the note back with its title.
e2e_launch
e2e_wait_window '^Recover Note$' >/dev/null
e2e_shot recover-question
e2e_key alt+y
e2e_wait_window '^shopping - Scrivlet Gold$' >/dev/null
e2e_check "the welcome dialog did not come" e2e_no_window '^Welcome to Scrivlet Gold\.$'
e2e_shot recovered
# The recovered note is unsaved: Save asks for a name.
e2e_save_note_as "$notes/recovered.slg"
e2e_check "the recovered note holds the text" e2e_wait_file_contains "$notes/recovered.slg" "Milk and "
e2e_check "and the typing after the file" e2e_wait_file_contains "$notes/recovered.slg" "and eggs"
e2e_check "and the bold run" grep -qE '\\b[^a-z0-9]*bread' "$notes/recovered.slg"
e2e_check "the opened file is untouched" grep -qxF '{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Milk and {\b bread}\par}' "$notes/shopping.slg"
e2e_check "saving removed the copy" no_copy_left

# Exit with nothing unsaved: nothing is left behind.
e2e_key Escape
e2e_wait_window '^Save Changes$' >/dev/null
e2e_key alt+y
e2e_expect_exit
e2e_check "a normal end leaves no copy and no lock" test -z "$(ls -A "$recovery")"

# SIGTERM right after typing, before the pause: the copy is made on the way out.
e2e_launch
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_type "Written just before the end"
kill -TERM "$E2E_PID"
e2e_expect_exit
e2e_check "SIGTERM ended the program without a question" e2e_no_window '^Save Changes$'
e2e_check "SIGTERM kept the note" copy_holds "Written just before the end"

# No deletes it, and the ordinary start follows.
e2e_launch
e2e_wait_window '^Recover Note$' >/dev/null
e2e_key alt+n
e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_check "No deleted the copy" no_copy_left
e2e_key Escape
e2e_expect_exit
echo "PASS: recovery"

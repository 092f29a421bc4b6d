#!/usr/bin/env bash
# A note's file changed by another program after it was opened: Ctrl+S asks
# before writing over it (No is the default and leads to the Save dialog),
# Yes writes; after our own save the next Ctrl+S asks nothing.
source "$(dirname "$0")/lib.sh"
e2e_begin

notes="$E2E_DIR/notes"
mkdir -p "$notes"
file="$notes/shared.slg"
printf '{\\rtf1\\ansi\\pard first\\par}\r\n' >"$file"

e2e_start_empty_note
e2e_open_note "$file"
e2e_wait_window '^shared - Scrivlet Gold$' >/dev/null

# Another program writes the file meanwhile.
printf '{\\rtf1\\ansi\\pard theirs\\par}\r\n' >"$file"
cp "$file" "$E2E_DIR/theirs.orig"
e2e_type "mine "
e2e_key ctrl+s
e2e_wait_window '^Save Note$' >/dev/null
e2e_shot changed-question
# Return takes the default, No: the Save dialog comes; cancel it.
e2e_key Return
e2e_wait_window '^Save As$' >/dev/null
e2e_key Escape
e2e_wait_gone '^Save As$'
e2e_check "No left the other program's file alone" cmp -s "$file" "$E2E_DIR/theirs.orig"

# Open it again, let it change again, and answer Yes this time.
e2e_open_note_discarding "$file"
e2e_wait_window '^shared - Scrivlet Gold$' >/dev/null
sleep 1.1
printf '{\\rtf1\\ansi\\pard again theirs\\par}\r\n' >"$file"
e2e_type "mine "
e2e_key ctrl+s
e2e_wait_window '^Save Note$' >/dev/null
e2e_key alt+y
e2e_check "Yes wrote the note" e2e_wait_file_contains "$file" "mine theirs"

# Our own save is not another program's change.
e2e_type "more "
e2e_key ctrl+s
e2e_check "the next save wrote without a question" e2e_wait_file_contains "$file" "mine more theirs"
e2e_check "no question came" e2e_no_window '^Save Note$'

e2e_exit_discarding
echo "PASS: a file changed by another program is not written over unasked"

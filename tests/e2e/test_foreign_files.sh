#!/usr/bin/env bash
# Files written by other programs are read, never written back: a .txt and an
# .rtf opened with Ctrl+O and edited make Ctrl+S ask for a name of our own
# kind, and both files keep every byte. A file that cannot be read is reported.
source "$(dirname "$0")/lib.sh"
e2e_begin

notes="$E2E_DIR/notes"
mkdir -p "$notes"
txt="$notes/list.txt"
rtf="$notes/letter.rtf"
bad="$notes/broken.slg"
mine="$notes/mine.slg"
printf 'shopping\r\nmilk and eggs\nlast line' >"$txt"
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Calibri;}}{\\*\\generator Riched20;}{\\info{\\author Ann}}\\pard\\f0 Dear {\\b Sir}\\par}\r\n' >"$rtf"
printf '{\\rtfx1 not a note}' >"$bad"
cp "$txt" "$E2E_DIR/list.orig"
cp "$rtf" "$E2E_DIR/letter.orig"

unchanged() {
  cmp -s "$1" "$2"
}

e2e_start_empty_note

# A plain text file: named after the file, but Save asks for a name.
e2e_open_note "$txt"
e2e_wait_window '^list - Scrivlet Gold$' >/dev/null
e2e_type "edited "
e2e_key ctrl+s
e2e_wait_window '^Save As$' >/dev/null
e2e_shot txt-save-asks
e2e_key Escape
e2e_wait_gone '^Save As$'
e2e_check "the .txt file is byte for byte unchanged" unchanged "$txt" "$E2E_DIR/list.orig"

# Saving under a name of our own goes there, and the .txt stays as it was.
e2e_save_note_as "$mine"
e2e_check "the note went to the chosen file" grep -qF "edited shopping" "$mine"
e2e_check "the .txt file is still unchanged" unchanged "$txt" "$E2E_DIR/list.orig"

# An RTF file from a word processor, the same way.
e2e_open_note_discarding "$rtf"
e2e_wait_window '^letter - Scrivlet Gold$' >/dev/null
e2e_type "edited "
e2e_key ctrl+s
e2e_wait_window '^Save As$' >/dev/null
e2e_key Escape
e2e_wait_gone '^Save As$'
e2e_check "the .rtf file is byte for byte unchanged" unchanged "$rtf" "$E2E_DIR/letter.orig"

# A file that cannot be read: a box says so and the note stays.
e2e_open_note_discarding "$bad"
e2e_wait_window '^Open Note$' >/dev/null
e2e_shot unreadable-reported
e2e_key Return
e2e_wait_gone '^Open Note$'
e2e_check "the note keeps its title" test -n "$(xdotool search --onlyvisible --name '^letter - Scrivlet Gold$')"

# Closing: Yes at the save question asks for a name too.
e2e_key Escape
e2e_wait_window '^Save Changes$' >/dev/null
e2e_key alt+y
e2e_wait_window '^Save As$' >/dev/null
e2e_key Escape
e2e_wait_gone '^Save As$'
e2e_check "the .rtf file is unchanged after Yes at closing" unchanged "$rtf" "$E2E_DIR/letter.orig"
e2e_exit_discarding
echo "PASS: foreign files are never written"

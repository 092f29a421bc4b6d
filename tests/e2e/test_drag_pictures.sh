#!/usr/bin/env bash
# A passage dragged with the mouse to another place in the note moves there
# whole: its picture and its bold come along, and nothing stays behind.
source "$(dirname "$0")/lib.sh"
e2e_need convert od
e2e_begin

note="$E2E_DIR/pictures.slg"
convert -size 24x24 xc:red "$E2E_DIR/red.png"
{
  printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 {\\b BOLD}{\\pict\\pngblip\\picw24\\pich24 '
  od -An -v -tx1 "$E2E_DIR/red.png" | tr -d ' \n'
  printf '}\\par second line\\par}\r\n'
} >"$note"

e2e_start_empty_note
e2e_open_note "$note"
win=$(e2e_wait_window '^pictures - Scrivlet Gold$')
e2e_shot before-drag

# Select the first line ("BOLD" and the picture), press on "BOLD" and drag
# to the end of the second line.
read -r wx wy < <(xdotool getwindowgeometry "$win" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
e2e_key ctrl+Home shift+End
xdotool mousemove $((wx + 22)) $((wy + 48))
sleep 0.3
xdotool mousedown 1
sleep 0.3
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((wx + 22 + step * 22)) $((wy + 48 + step * 2))
  sleep 0.1
done
xdotool mousemove $((wx + 197)) $((wy + 64))
sleep 0.5
xdotool mouseup 1
sleep 0.5
e2e_shot after-drag

# Save writes the note back (a note file of our own); read what it holds.
e2e_key ctrl+s
body() { tr -d '\r\n' <"$note"; }
saved_moved() { body | grep -q 'second line.*\\b BOLD{\\pict'; }
e2e_check "the passage landed after the second line, bold, with its picture" e2e_eventually saved_moved
e2e_check "one picture, not two and not none" test "$(body | grep -o '\\pict' | wc -l)" -eq 1
e2e_check "nothing stayed behind" test "$(body | grep -o 'BOLD' | wc -l)" -eq 1

e2e_exit_discarding
echo "PASS: a dragged passage keeps its picture and formatting"

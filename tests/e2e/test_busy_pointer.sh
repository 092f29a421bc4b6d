#!/usr/bin/env bash
# The pointer the user sees (its cursor name, through XFixes) is never left
# as the hourglass: New on a note with text, Cancel at the save question,
# then OK in the welcome dialog leaves the note window up without loading it
# again, and the pointer over it must be the ordinary one.
source "$(dirname "$0")/lib.sh"
[[ -x "${E2E_CURSOR_NAME:-}" ]] || { echo "SKIPPED: the cursor_name helper was not built (libxfixes-dev)"; exit 77; }
e2e_begin
# Animated cursors (the busy ones are) show their frames without a name;
# with animation off the program's cursors are single, named images.
export XCURSOR_ANIM=false

cursor() { "$E2E_CURSOR_NAME" 2>/dev/null; }
busy() { [[ "$(cursor)" =~ ^(watch|wait|progress|left_ptr_watch|half-busy)$ ]]; }
named() { [[ -n "$(cursor)" ]]; }
not_busy() { named && ! busy; }
# Puts the pointer at X,Y of window $1 (the middle of the main window's note
# box unless told).
point_at() {
  xdotool mousemove --window "$1" "${2:-160}" "${3:-120}"
  sleep 0.3
}

e2e_settings 'Scrivlet Gold' Settings newnote 1
e2e_launch
dialog=$(e2e_wait_window '^Welcome to Scrivlet Gold\.$')
point_at "$dialog" 60 40
if ! e2e_eventually named; then
  echo "SKIPPED: the program's cursors have no names here (no cursor theme: adwaita-icon-theme)"
  exit 77
fi
# The welcome dialog's own pointer is the arrow with hourglass: the helper
# sees the cursor the user sees.
e2e_check "the arrow with hourglass over the welcome dialog ($(cursor))" e2e_eventually busy

e2e_type "first"
e2e_key Return
win=$(e2e_wait_window '^first - Scrivlet Gold$')
point_at "$win"
e2e_check "the ordinary pointer over a freshly loaded note ($(cursor))" e2e_eventually not_busy

e2e_type "some text"
e2e_key ctrl+n
e2e_wait_window '^Save Changes$' >/dev/null
e2e_key Escape
e2e_wait_window '^Welcome to Scrivlet Gold\.$' >/dev/null
e2e_type "second"
e2e_key Return
e2e_wait_gone '^Welcome to Scrivlet Gold\.$'
win=$(e2e_wait_window ' - Scrivlet Gold$')
point_at "$win"
e2e_shot after-cancelled-new
e2e_check "the ordinary pointer over the note that stayed ($(cursor))" e2e_eventually not_busy

e2e_exit_discarding
echo "PASS: busy pointer"

#!/usr/bin/env bash
# Notes named on the command line: a relative path opens straight into the
# note window (no welcome dialog), a missing file is reported before the
# ordinary start, two notes give two programs, and --help, --version and a
# wrong option answer without a display.
source "$(dirname "$0")/lib.sh"
e2e_need xclip
e2e_begin

mkdir -p "$E2E_DIR/notes"
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 buy milk\\par call Bob}' >"$E2E_DIR/notes/note.slg"
printf '{\\rtf1\\ansi second note}' >"$E2E_DIR/notes/other note.slg"

# Answers on the terminal need no X server at all.
out=$(env -u DISPLAY "$E2E_EXE" --version 2>&1)
e2e_check "--version prints the version and ends with 0" test "$?|$out" = "0|Scrivlet Gold 0.1.1"
out=$(env -u DISPLAY "$E2E_EXE" --help 2>/dev/null)
e2e_check "--help prints the usage and ends with 0" \
  bash -c '[[ $1 == 0 && $2 == "Usage: scrivlet-gold [options] [FILE..."* ]]' _ "$?" "$out"
err=$(env -u DISPLAY "$E2E_EXE" --no-such-option 2>&1 >/dev/null)
e2e_check "a wrong option ends with 2" test "$?" -eq 2
e2e_check "and says why on stderr" grep -q "Unknown option 'no-such-option'" <<<"$err"
"$E2E_EXE" --no-such-option note.slg >/dev/null 2>&1
e2e_check "also with a display" test "$?" -eq 2
e2e_check "and shows no window" bash -c '! xdotool search --name "Scrivlet" >/dev/null'

# A relative path from a terminal, with the welcome dialog switched on.
e2e_settings 'Scrivlet Gold' Settings newnote 1
cd "$E2E_DIR/notes"
e2e_launch note.slg
cd - >/dev/null
e2e_wait_window '^note - Scrivlet Gold$' >/dev/null
e2e_shot opened
e2e_check "no welcome dialog" e2e_no_window '^Welcome to Scrivlet Gold\.$'
e2e_check "the note's text is in the window" test "$(e2e_note_text)" = $'buy milk\ncall Bob'
e2e_exit_discarding

# A missing file: the box first, then the ordinary start.
e2e_launch "$E2E_DIR/notes/gone.slg"
e2e_wait_window '^Open Note$' >/dev/null
e2e_shot missing
e2e_check "no welcome dialog behind the box" \
  e2e_no_window '^Welcome to Scrivlet Gold\.$'
e2e_key Return
e2e_wait_gone '^Open Note$'
e2e_wait_window '^Welcome to Scrivlet Gold\.$' >/dev/null
e2e_check "nothing written in its place" test ! -e "$E2E_DIR/notes/gone.slg"
e2e_key alt+F4
e2e_wait_window '^Exit Scrivlet$' >/dev/null
e2e_key Return
e2e_expect_exit

# Two notes, the second as a file manager's URI: a program for each.
e2e_launch "$E2E_DIR/notes/note.slg" "file://$E2E_DIR/notes/other%20note.slg"
first=$(e2e_wait_window '^note - Scrivlet Gold$')
second=$(e2e_wait_window '^other note - Scrivlet Gold$')
e2e_shot two-notes
second_pid=$(xdotool getwindowpid "$second")
E2E_PIDS+=("$second_pid")
e2e_check "the second note has a program of its own" test "$second_pid" != "$E2E_PID"
e2e_check "started from the same executable" test "$(readlink "/proc/$second_pid/exe")" = "$(readlink -f "$E2E_EXE")"
e2e_check "with the note's path, not through a shell" \
  bash -c '[[ $(tr "\0" "|" <"/proc/$1/cmdline") == "$2|$3|" ]]' _ "$second_pid" "$(readlink -f "$E2E_EXE")" "$E2E_DIR/notes/other note.slg"
e2e_check "the second note's text" test "$(e2e_note_text)" = "second note"
e2e_key Escape
e2e_wait_window '^Save Changes$' >/dev/null
e2e_key alt+n
ended() { ! kill -0 "$1" 2>/dev/null; }
e2e_check "the second program ends on its own" e2e_eventually ended "$second_pid"
e2e_wait_window '^note - Scrivlet Gold$' >/dev/null
e2e_exit_discarding
echo "PASS: notes from the command line"

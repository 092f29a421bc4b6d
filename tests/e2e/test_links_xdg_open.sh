#!/usr/bin/env bash
# The links reach the desktop: with no desktop session Qt hands web addresses
# and mail links to xdg-open. A stand-in xdg-open first on the search path
# records what it was given; the real program is driven with real keys.
source "$(dirname "$0")/lib.sh"
e2e_begin

mkdir -p "$E2E_DIR/bin"
opened="$E2E_DIR/opened.txt"
cat >"$E2E_DIR/bin/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$*" >>'$opened'
STUB
chmod +x "$E2E_DIR/bin/xdg-open"
export PATH="$E2E_DIR/bin:$PATH"

# Straight to the note window.
e2e_start_empty_note

wait_opened() {
  local want=$1 n
  for n in $(seq 100); do
    grep -qxF "$want" "$opened" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "xdg-open was given: $(cat "$opened" 2>/dev/null)" >&2
  return 1
}

# Help > Online > Harrowby Homepage, from inside the note.
e2e_key ctrl+F1
e2e_check "Ctrl+F1 opens the maker's homepage" wait_opened "https://www.harrowby.example/"
e2e_check "the note window stays" e2e_running

# Help > Topics: the support box, whose Yes starts a mail to support.
e2e_key F1
e2e_wait_window '^Scrivlet Help\.\.\.$' >/dev/null
e2e_shot help-box
e2e_key alt+y
e2e_wait_gone '^Scrivlet Help\.\.\.$'
e2e_check "Yes in the help box mails support" wait_opened "mailto:support@harrowby.example"
e2e_check "nothing else was opened" test "$(wc -l <"$opened")" -eq 2

e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
e2e_key Escape
e2e_expect_exit
echo "PASS: links reach xdg-open"

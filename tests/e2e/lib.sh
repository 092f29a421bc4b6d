# Shared steps of the end-to-end tests: the real scrivlet-gold on a private X
# server (Xvfb) with a small window manager (openbox), driven with real key
# presses through XTEST (xdotool). Source it from a test_*.sh script.
#
#   e2e_begin                    start X, the window manager and a fresh home
#   e2e_settings APP SECTION KEY VALUE
#                                store a setting before the program starts
#   e2e_launch [ARGS]            start the program (E2E_PID)
#   e2e_wait_window REGEX [S]    wait for a visible window titled like REGEX
#   e2e_key COMBO...             press keys in the focused window
#   e2e_type TEXT                type text
#   e2e_expect_exit [S]          wait for the program to end
#   e2e_shot NAME                screenshot into $E2E_OUT
#   e2e_fail MESSAGE             screenshot, log, and fail
#   e2e_eventually CMD...        true once CMD is, within five seconds
#   e2e_wait_file_contains FILE TEXT
#                                true once FILE holds TEXT, within five seconds
#   e2e_no_window REGEX          true when no visible window is titled like REGEX
#   e2e_on_top WIN               true when window WIN is kept above the others
#   e2e_note_text                the whole note's text (select all, copy)
#
# What the user does, in several steps:
#   e2e_start_empty_note         start straight into an empty note (E2E_WIN)
#   e2e_choose_file TITLE PATH   type PATH into a file dialog and accept it
#   e2e_open_note PATH           File > Open from an empty note
#   e2e_open_note_discarding PATH
#                                File > Open, No to saving the note first
#   e2e_save_note_as PATH        Save in a note that has no file yet
#   e2e_exit_discarding          Exit, No to saving: the program ends
set -uo pipefail

E2E_EXE=${SCRIVLET_EXE:?SCRIVLET_EXE names the program under test}
E2E_PIDS=()
E2E_PID=
E2E_XVFB=
E2E_WM=

e2e_need() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed (bash scripts/install-deps.sh installs it)"
      exit 77
    fi
  done
}

# Ends a process of the test's: a moment to end cleanly, then for sure.
e2e_end() {
  [[ -n "${1:-}" ]] || return 0
  kill "$1" 2>/dev/null && sleep 0.1
  kill -9 "$1" 2>/dev/null
  return 0
}

e2e_cleanup() {
  local status=$? i
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    e2e_end "${E2E_PIDS[i]}"
  done
  # The display goes last, after every program on it.
  e2e_end "$E2E_WM"
  e2e_end "$E2E_XVFB"
  wait 2>/dev/null
  # A failed run keeps its folder (screenshots, logs) for a look; set
  # E2E_KEEP=1 to keep a passing one too.
  if [[ $status -eq 0 && -z "${E2E_KEEP:-}" && -n "${E2E_DIR:-}" ]]; then
    rm -rf "$E2E_DIR"
  fi
}

e2e_begin() {
  e2e_need Xvfb openbox xdotool xprop import
  E2E_DIR=$(mktemp -d /tmp/scrivlet-e2e.XXXXXX)
  E2E_OUT=${E2E_OUT:-$E2E_DIR/out}
  mkdir -p "$E2E_OUT" "$E2E_DIR/home" "$E2E_DIR/config" "$E2E_DIR/runtime"
  chmod 700 "$E2E_DIR/runtime"
  trap e2e_cleanup EXIT
  # The window manager, too, gets the private home: nothing of the user's
  # openbox configuration, cache or session reaches the tests.
  export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/config" XDG_RUNTIME_DIR="$E2E_DIR/runtime"
  unset SESSION_MANAGER

  # A window manager gives new windows the focus; no key bindings of its own
  # but Alt+F4, so every other key reaches the program. A click focuses and
  # raises through the title bar and client contexts; a binding on the whole
  # "Frame" would keep button presses from reaching the program.
  cat >"$E2E_DIR/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
  <mouse><context name="Titlebar"><mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind></context>
  <context name="Client"><mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind></context></mouse>
</openbox_config>
XML

  # A loaded machine can lose either start now and then; a server or window
  # manager that failed is ended and the pair started again.
  local attempt
  for attempt in 1 2 3 4 5; do
    e2e_start_x && e2e_start_wm && break
    echo "note: X start $attempt failed: $E2E_START_ERROR" >&2
    e2e_end "$E2E_WM"
    e2e_end "$E2E_XVFB"
    E2E_WM= E2E_XVFB=
  done
  if [[ -z "$E2E_WM" ]]; then
    sed 's/^/xvfb: /' "$E2E_DIR/xvfb.log" >&2
    [[ -f "$E2E_DIR/openbox.log" ]] && sed 's/^/openbox: /' "$E2E_DIR/openbox.log" >&2
    e2e_fail "$E2E_START_ERROR"
  fi

  export QT_QPA_PLATFORM=xcb
  unset DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
}

# Xvfb picks a free display itself (-displayfd): it claims the first display
# whose socket it can bind. A server that names a display and then ends lost
# a race for it; only a server that still lives once the display answers is
# ours.
e2e_start_x() {
  local n
  : >"$E2E_DIR/display"
  exec 5>"$E2E_DIR/display"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$E2E_DIR/xvfb.log" 2>&1 &
  E2E_XVFB=$!
  exec 5>&-
  for n in $(seq 200); do
    [[ -s "$E2E_DIR/display" ]] && break
    kill -0 "$E2E_XVFB" 2>/dev/null || break
    sleep 0.05
  done
  n=$(head -n1 "$E2E_DIR/display")
  if [[ -z "$n" ]]; then
    E2E_START_ERROR="Xvfb did not start"
    return 1
  fi
  export DISPLAY=":$n"
  for n in $(seq 200); do
    if xprop -root >/dev/null 2>&1; then
      sleep 0.1
      kill -0 "$E2E_XVFB" 2>/dev/null && return 0
      break
    fi
    sleep 0.05
  done
  E2E_START_ERROR="Xvfb did not start on $DISPLAY"
  return 1
}

# openbox is ready when it has named itself on the root window.
e2e_start_wm() {
  local n
  openbox --config-file "$E2E_DIR/rc.xml" >"$E2E_DIR/openbox.log" 2>&1 &
  E2E_WM=$!
  for n in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    if ! kill -0 "$E2E_WM" 2>/dev/null; then
      E2E_START_ERROR="openbox did not start: it ended"
      return 1
    fi
    sleep 0.05
  done
  E2E_START_ERROR="openbox did not start: no _NET_SUPPORTING_WM_CHECK in 10 s"
  return 1
}

# Settings as the program stores them: one INI file per application.
e2e_settings() {
  local app=$1 section=$2 key=$3 value=$4
  local file="$XDG_CONFIG_HOME/scrivlet-gold/$app.ini"
  mkdir -p "$(dirname "$file")"
  key=${key// /%20}
  # Keys are unique across our sections, so an existing one is replaced.
  if grep -q "^$key=" "$file" 2>/dev/null; then
    sed -i "s|^$key=.*|$key=$value|" "$file"
  elif grep -q "^\[$section\]" "$file" 2>/dev/null; then
    sed -i "/^\[$section\]/a $key=$value" "$file"
  else
    printf '[%s]\n%s=%s\n' "$section" "$key" "$value" >>"$file"
  fi
}

e2e_setting_value() {
  local app=$1 section=$2 key=${3// /%20}
  awk -v s="[$section]" -v k="$key" '
    $0 == s { inside = 1; next } /^\[/ { inside = 0 }
    inside && index($0, k "=") == 1 { print substr($0, length(k) + 2) }' \
    "$XDG_CONFIG_HOME/scrivlet-gold/$app.ini" 2>/dev/null
}

e2e_launch() {
  "$E2E_EXE" "$@" >"$E2E_DIR/program.log" 2>&1 &
  E2E_PID=$!
  E2E_PIDS+=($E2E_PID)
}

# Prints the id of the newest visible window whose title matches REGEX, and
# gives it the focus.
e2e_wait_window() {
  local regex=$1 timeout=${2:-10} id= n
  for n in $(seq $((timeout * 20))); do
    id=$(xdotool search --onlyvisible --name "$regex" 2>/dev/null | tail -n1)
    [[ -n "$id" ]] && break
    sleep 0.05
  done
  [[ -n "$id" ]] || e2e_fail "no window titled like '$regex'"
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  for n in $(seq 40); do
    [[ "$(xdotool getactivewindow 2>/dev/null)" == "$id" ]] && break
    sleep 0.05
  done
  echo "$id"
}

e2e_wait_gone() {
  local regex=$1 timeout=${2:-10} n
  for n in $(seq $((timeout * 20))); do
    xdotool search --onlyvisible --name "$regex" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  e2e_fail "window '$regex' is still there"
}

e2e_title() {
  xdotool getwindowname "$1" 2>/dev/null
}

e2e_key() {
  xdotool key --clearmodifiers --delay 60 "$@"
  sleep 0.2
}

e2e_type() {
  xdotool type --clearmodifiers --delay 30 "$1"
  sleep 0.2
}

e2e_running() {
  kill -0 "$E2E_PID" 2>/dev/null
}

e2e_expect_exit() {
  local timeout=${1:-10} n
  for n in $(seq $((timeout * 20))); do
    e2e_running || return 0
    sleep 0.05
  done
  e2e_fail "the program is still running"
}

e2e_shot() {
  import -window root "$E2E_OUT/$1.png" 2>/dev/null || true
}

e2e_fail() {
  echo "FAIL: $*" >&2
  e2e_shot failure
  echo "screenshot: $E2E_OUT/failure.png" >&2
  [[ -f "$E2E_DIR/program.log" ]] && sed 's/^/program: /' "$E2E_DIR/program.log" >&2
  exit 1
}

e2e_check() {
  local what=$1
  shift
  if "$@"; then
    echo "PASS: $what"
  else
    e2e_fail "$what"
  fi
}

e2e_eventually() {
  local n
  for n in $(seq 100); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

e2e_no_window() {
  ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

e2e_on_top() {
  xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_ABOVE'
}

e2e_note_text() {
  e2e_key ctrl+a ctrl+c
  xclip -selection clipboard -o 2>/dev/null
}

e2e_wait_file_contains() {
  local file=$1 text=$2 n
  for n in $(seq 100); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

# With the welcome dialog switched off the program opens an empty note; its
# window's id goes to E2E_WIN.
e2e_start_empty_note() {
  e2e_settings 'Scrivlet Gold' Settings newnote 0
  e2e_launch
  # e2e_fail in the command substitution ends only the subshell.
  E2E_WIN=$(e2e_wait_window '^Untitled - Scrivlet Gold$') || exit 1
}

# Types PATH into the file dialog titled like TITLE and accepts it. The name
# completer's popup may eat the first Return, so Return is pressed again while
# the same dialog is still up.
e2e_choose_file() {
  local title=$1 path=$2 dialog n
  dialog=$(e2e_wait_window "$title") || exit 1
  e2e_key ctrl+a
  e2e_type "$path"
  for n in 1 2 3; do
    e2e_key Return
    sleep 0.3
    xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -qx "$dialog" || return 0
  done
  e2e_fail "the '$title' dialog did not take $path"
}

# An empty note has nothing to save: Open goes straight to the Open dialog.
e2e_open_note() {
  e2e_key ctrl+o
  e2e_choose_file '^Open$' "$1"
}

e2e_open_note_discarding() {
  e2e_key ctrl+o
  e2e_wait_window '^Open Note$' >/dev/null
  e2e_key alt+n
  e2e_choose_file '^Open$' "$1"
}

e2e_save_note_as() {
  e2e_key ctrl+s
  e2e_choose_file '^Save As$' "$1"
}

e2e_exit_discarding() {
  e2e_key Escape
  e2e_wait_window '^Save Changes$' >/dev/null
  e2e_key alt+n
  e2e_expect_exit
}

#!/usr/bin/env bash
# Opening a 10 MB formatted RTF note in the real Scrivlet Gold window, beside
# LibreOffice's headless read of the same file, in one run.
#
#   scripts/bench-open-gui.sh [build-dir] [rounds]
#
# Writes the note (scripts/make-rtf-note.py: runs in four fonts and five
# colours, bold, italic, underline, accented, Greek, Cyrillic and CJK text),
# then, `rounds` times (3 by default), starts scrivlet-gold on a private X
# server with a window manager, opens the note through File > Open and Qt's
# own Open dialog with real key presses, and times from the dialog being
# accepted to the window showing the note: caption set and the note box's
# first screen painted. The moments come from the program's "scrivlet.timing"
# logging category (silent by default). LibreOffice's headless conversion of
# the same file to text runs between our rounds, so both see the same
# machine. Prints both, the ratio (goal: 30x or more), the steps of our open,
# and for the opened note the peak memory (goal: 100 MB or less) and the CPU
# time per key typed at its end once the editor is idle (goal: 2 ms or less).
# shellcheck source-path=SCRIPTDIR source=bench-lib.sh
source "$(dirname "$0")/bench-lib.sh"
bench_args 3 "$@"
command -v soffice >/dev/null || { echo "soffice not found: install libreoffice-writer-nogui" >&2; exit 1; }

bench_desktop
export QT_LOGGING_RULES=scrivlet.timing.info=true

notes=$E2E_DIR/notes
mkdir -p "$notes"
note="$notes/big note.rtf"
python3 "$root/scripts/make-rtf-note.py" "$note" 10000000
echo "note: $(wc -c <"$note") bytes of RTF"

now_ms() { python3 -c 'import time; print(f"{time.monotonic() * 1000:.3f}")'; }
mark() { awk -v m="$1" '$1 == "scrivlet.timing:" && $2 == m { v = $3 } END { print v }' "$E2E_DIR/program.log"; }
wait_mark() {
  local n
  for n in $(seq 600); do
    [[ -n "$(mark "$1")" ]] && return 0
    sleep 0.05
  done
  e2e_fail "no '$1' mark"
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Waits until the process has used no CPU for half a second.
wait_idle() {
  local last now n
  last=$(cpu_ticks "$1")
  for n in $(seq 120); do
    sleep 0.5
    now=$(cpu_ticks "$1")
    [[ $now -eq $last ]] && return 0
    last=$now
  done
}

results=$E2E_DIR/results
: >"$results"

open_once() {
  e2e_launch
  e2e_wait_window '^Untitled - Scrivlet Gold$' >/dev/null
  wait_mark ready
  # The note is empty, so Open goes straight to the Open dialog.
  e2e_key ctrl+o
  local dialog n pressed
  dialog=$(e2e_wait_window '^Open$')
  e2e_key ctrl+a
  e2e_type "$note"
  sleep 0.5
  # The name completer's popup may take the first Return; the last press
  # before the dialog went is the one that accepted it.
  for n in 1 2 3; do
    pressed=$(now_ms)
    xdotool key Return
    sleep 0.3
    xdotool search --onlyvisible --name '^Open$' 2>/dev/null | grep -qx "$dialog" || break
  done
  wait_mark open-painted
  e2e_wait_window '^big note - Scrivlet Gold$' >/dev/null
  local accepted read swapped loaded caption painted
  accepted=$(mark open-accepted) read=$(mark open-read) swapped=$(mark open-swapped)
  loaded=$(mark open-loaded) caption=$(mark open-caption) painted=$(mark open-painted)
  local hwm
  hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$E2E_PID/status")

  # Usable at once: to the end of the note and type there; CPU per key,
  # once the editor has finished laying out the note in the background.
  e2e_key ctrl+End
  local keys=40 before after hz
  hz=$(getconf CLK_TCK)
  wait_idle "$E2E_PID"
  before=$(cpu_ticks "$E2E_PID")
  xdotool type --delay 25 "$(printf 'x%.0s' $(seq $keys))"
  wait_idle "$E2E_PID"
  after=$(cpu_ticks "$E2E_PID")
  e2e_shot "opened-$1"
  echo "$1 $pressed $accepted $read $swapped $loaded $caption $painted $hwm $(( (after - before) * 1000000 / hz / keys ))" >>"$results"
  cp "$E2E_DIR/program.log" "$E2E_DIR/program-$1.log"
  kill "$E2E_PID" 2>/dev/null || true
  wait "$E2E_PID" 2>/dev/null || true
  # Told to end with the typed keys unsaved, the program kept a recovery
  # copy; the next round must start as a plain start does, without the
  # question that offers it back.
  rm -rf "${XDG_STATE_HOME:-$HOME/.local/state}/scrivlet-gold"
}

lo_once() {
  local profile="-env:UserInstallation=file://$E2E_DIR/lo-profile" t0 t1
  # LibreOffice's first start sets up its profile: keep that out of the timing.
  if [[ ! -d "$E2E_DIR/lo-profile" ]]; then
    printf '{\\rtf1 warm}' >"$E2E_DIR/warm.rtf"
    soffice "$profile" --headless --convert-to txt --outdir "$E2E_DIR/warm" "$E2E_DIR/warm.rtf" >/dev/null 2>&1
  fi
  t0=$(now_ms)
  soffice "$profile" --headless --convert-to "txt:Text (encoded):UTF8" --outdir "$E2E_DIR/lo" "$note" >/dev/null 2>&1
  t1=$(now_ms)
  [[ -s "$E2E_DIR/lo/big note.txt" ]] || e2e_fail "LibreOffice wrote no text"
  echo "lo $t0 $t1" >>"$results"
  rm -rf "$E2E_DIR/lo"
}

# Ours and LibreOffice take turns, so both see the same machine.
for r in $(seq "$rounds"); do
  open_once "$r"
  [[ $r -lt $rounds ]] && lo_once
done

python3 - "$results" <<'PY'
import statistics, sys
ours, lo = [], []
for line in open(sys.argv[1]):
    f = line.split()
    if f[0] == "lo":
        lo.append(float(f[2]) - float(f[1]))
        continue
    pressed, accepted, read, swapped, loaded, caption, painted = map(float, f[1:8])
    ours.append(dict(key=painted - pressed, total=painted - accepted, read=read - accepted,
                     swap=swapped - read, count=loaded - swapped, rest=painted - loaded,
                     hwm=int(f[8]) / 1024, key_us=int(f[9])))
def med(k):
    return statistics.median(o[k] for o in ours)
lo_med = statistics.median(lo)
print(f"rounds: {len(ours)} of ours, {len(lo)} of LibreOffice, taking turns")
print("ours, dialog accepted to caption set and first screen painted (ms): "
      + " ".join(f"{o['total']:.0f}" for o in ours))
print(f"  median steps: read into a fresh document {med('read'):.0f}, handed to the note box "
      f"{med('swap'):.0f}, counted {med('count'):.0f}, caption and first paint {med('rest'):.0f} ms")
print("ours, from the Return key that accepted the dialog (ms):           "
      + " ".join(f"{o['key']:.0f}" for o in ours))
print("LibreOffice headless, RTF to text, whole process (ms):             "
      + " ".join(f"{t:.0f}" for t in lo))
print(f"peak memory with the note open: {med('hwm'):.1f} MB (goal <= 100 MB)")
print(f"CPU per key typed at the end of the note, whole process: {med('key_us') / 1000:.2f} ms "
      f"(goal <= 2 ms)")
print(f"median ours {med('total'):.0f} ms (from the key {med('key'):.0f} ms), LibreOffice "
      f"{lo_med:.0f} ms: ratio {lo_med / med('total'):.1f}x ({lo_med / med('key'):.1f}x from "
      f"the key; goal >= 30x)")
PY

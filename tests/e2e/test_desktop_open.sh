#!/usr/bin/env bash
# The desktop opens notes with the installed program. The Debian package is
# installed into a throwaway root with dpkg, which must activate the triggers
# that keep the desktop and MIME databases current (the package runs no
# scripts of its own); the databases are then built there as those triggers
# build them, and the desktop's open action for a .slg file (gio open, with
# XDG_DATA_DIRS and a mimeapps.list pointing there) and "Open With" for an
# .rtf file (gio launch) start our program with the note.
source "$(dirname "$0")/lib.sh"
e2e_need cpack dpkg dpkg-deb gio update-mime-database update-desktop-database xclip
build_dir=$(dirname "$E2E_EXE")
[[ -f "$build_dir/CPackConfig.cmake" ]] || e2e_fail "no CPack configuration in $build_dir"
app_id=example.harrowby.ScrivletGold

e2e_begin
(cd "$E2E_DIR" && cpack --config "$build_dir/CPackConfig.cmake" -B "$E2E_DIR/pkg" >cpack.log 2>&1) \
  || { cat "$E2E_DIR/cpack.log"; e2e_fail "cpack failed"; }
deb=$(ls "$E2E_DIR"/pkg/scrivlet-gold_*_amd64.deb 2>/dev/null | head -n1)
e2e_check "package built" test -f "$deb"

mkdir -p "$E2E_DIR/ctrl"
dpkg-deb -e "$deb" "$E2E_DIR/ctrl"
e2e_check "no maintainer scripts: dpkg's triggers do the work" \
  bash -c '! ls "$1" | grep -qE "^(pre|post)(inst|rm)$"' _ "$E2E_DIR/ctrl"

# A dpkg database of its own in the throwaway root, holding only the two
# packages that keep the databases, with the trigger interests this system's
# copies of them declare.
root="$E2E_DIR/root"
admin="$root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
grep -E ' (desktop-file-utils|shared-mime-info)(:[a-z0-9]+)?/' /var/lib/dpkg/triggers/File \
  >"$admin/triggers/File" 2>/dev/null
if [[ $(wc -l <"$admin/triggers/File") -ne 2 ]]; then
  echo "SKIPPED: desktop-file-utils and shared-mime-info are not both installed"
  exit 77
fi
awk -v RS= -v ORS='\n\n' '/^Package: (desktop-file-utils|shared-mime-info)\n/' /var/lib/dpkg/status \
  >"$admin/status"
dpkg --root="$root" --force-not-root --force-depends --no-triggers --log=/dev/null \
  -i "$deb" >"$E2E_DIR/dpkg.log" 2>&1 || { cat "$E2E_DIR/dpkg.log"; e2e_fail "dpkg -i failed"; }
pending() { dpkg --root="$root" -s "$1" 2>/dev/null | sed -n 's/^Triggers-Pending: //p'; }
e2e_check "the desktop database's trigger is pending" \
  grep -qx ' */usr/share/applications' <<<"$(pending desktop-file-utils)"
e2e_check "the MIME database's trigger is pending" \
  grep -qx ' */usr/share/mime/packages' <<<"$(pending shared-mime-info)"

# What the triggers run, on the throwaway root. The system's own MIME
# definitions join ours so that text/rtf is known as well.
share="$root/usr/share"
cp /usr/share/mime/packages/freedesktop.org.xml "$share/mime/packages/" 2>/dev/null
update-mime-database "$share/mime" >/dev/null 2>&1 || e2e_fail "update-mime-database failed"
update-desktop-database "$share/applications" || e2e_fail "update-desktop-database failed"
e2e_check "the desktop database lists us for notes" \
  grep -q "^application/x-scrivlet-note=.*$app_id.desktop" "$share/applications/mimeinfo.cache"
e2e_check "and for RTF" grep -q "^text/rtf=.*$app_id.desktop" "$share/applications/mimeinfo.cache"

# A desktop that knows only this root, with our program as the notes' default.
export XDG_DATA_DIRS="$share" XDG_DATA_HOME="$E2E_DIR/data" PATH="$root/usr/bin:$PATH"
export GIO_USE_VFS=local
printf '[Default Applications]\napplication/x-scrivlet-note=%s.desktop\n' "$app_id" \
  >"$XDG_CONFIG_HOME/mimeapps.list"
mkdir -p "$E2E_DIR/notes" "$XDG_DATA_HOME"
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 from the file manager}' >"$E2E_DIR/notes/desk top.slg"
printf '{\\rtf1\\ansi written elsewhere}' >"$E2E_DIR/notes/letter.rtf"
e2e_check "a .slg file is a Scrivlet Gold note" \
  grep -q 'application/x-scrivlet-note' <<<"$(gio info -a standard::content-type "$E2E_DIR/notes/desk top.slg")"
e2e_check "Open With offers us for RTF" grep -q "$app_id.desktop" <<<"$(gio mime text/rtf)"

# Follows a program the desktop started: its window's process, which must be
# the installed program.
desktop_started() {
  local win=$1 pid
  pid=$(xdotool getwindowpid "$win") || e2e_fail "no process for window $win"
  E2E_PID=$pid
  E2E_PIDS+=("$pid")
  e2e_check "the installed program runs it" test "$(readlink "/proc/$pid/exe")" = "$root/usr/bin/scrivlet-gold"
}

# Double-click: the open action of the desktop.
gio open "$E2E_DIR/notes/desk top.slg" >"$E2E_DIR/gio.log" 2>&1 || { cat "$E2E_DIR/gio.log"; e2e_fail "gio open failed"; }
win=$(e2e_wait_window '^desk top - Scrivlet Gold$')
e2e_shot opened
desktop_started "$win"
e2e_check "the note's text" test "$(e2e_note_text)" = "from the file manager"
e2e_check "no welcome dialog" e2e_no_window '^Welcome to Scrivlet Gold\.$'
e2e_exit_discarding

# Open With on another program's RTF file.
gio launch "$share/applications/$app_id.desktop" "$E2E_DIR/notes/letter.rtf" >"$E2E_DIR/gio.log" 2>&1 \
  || { cat "$E2E_DIR/gio.log"; e2e_fail "gio launch failed"; }
win=$(e2e_wait_window '^letter - Scrivlet Gold$')
desktop_started "$win"
e2e_check "the letter's text" test "$(e2e_note_text)" = "written elsewhere"
e2e_exit_discarding
echo "PASS: the desktop opens notes with the installed program"

#!/usr/bin/env bash
# The Debian package: built by CPack, unpacked into a throwaway root, its
# desktop entry, metadata and MIME type validated, and its program started.
source "$(dirname "$0")/lib.sh"
e2e_need cpack dpkg-deb desktop-file-validate appstreamcli update-mime-database
build_dir=$(dirname "$E2E_EXE")
[[ -f "$build_dir/CPackConfig.cmake" ]] || e2e_fail "no CPack configuration in $build_dir"

e2e_begin
(cd "$E2E_DIR" && cpack --config "$build_dir/CPackConfig.cmake" -B "$E2E_DIR/pkg" >cpack.log 2>&1) \
  || { cat "$E2E_DIR/cpack.log"; e2e_fail "cpack failed"; }
deb=$(ls "$E2E_DIR"/pkg/scrivlet-gold_*_amd64.deb 2>/dev/null | head -n1)
e2e_check "package named scrivlet-gold_<version>_amd64.deb" test -f "$deb"

depends=$(dpkg-deb -f "$deb" Depends)
for dep in fonts-liberation libqt6widgets6 libqt6core6 qt6-qpa-plugins; do
  e2e_check "Depends names $dep" grep -q "$dep" <<<"$depends"
done

root="$E2E_DIR/root"
dpkg-deb -x "$deb" "$root"
e2e_check "desktop entry is valid" \
  desktop-file-validate "$root/usr/share/applications/example.harrowby.ScrivletGold.desktop"
e2e_check "AppStream metadata is valid" \
  appstreamcli validate --no-net "$root/usr/share/metainfo/example.harrowby.ScrivletGold.metainfo.xml"
for size in 16 32 48 64 128 256; do
  e2e_check "icon ${size}x${size}" test -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/scrivlet-gold.png"
done
e2e_check "scalable icon" test -s "$root/usr/share/icons/hicolor/scalable/apps/scrivlet-gold.svg"

# The MIME type: a database built from the package's XML knows both globs
# and the parent type.
mkdir -p "$E2E_DIR/mime/packages"
cp "$root/usr/share/mime/packages/scrivlet-gold.xml" "$E2E_DIR/mime/packages/"
update-mime-database "$E2E_DIR/mime" >/dev/null 2>&1
e2e_check "*.slg glob" grep -q 'application/x-scrivlet-note:\*\.slg' "$E2E_DIR/mime/globs"
e2e_check "*.slt glob" grep -q 'application/x-scrivlet-note:\*\.slt' "$E2E_DIR/mime/globs"
e2e_check "subclass of text/rtf" grep -q 'application/x-scrivlet-note text/rtf' "$E2E_DIR/mime/subclasses"

# The installed program starts and shows its welcome dialog.
E2E_EXE="$root/usr/bin/scrivlet-gold"
e2e_launch
e2e_wait_window '^Welcome to Scrivlet Gold\.$' >/dev/null
echo "PASS: the installed program starts"

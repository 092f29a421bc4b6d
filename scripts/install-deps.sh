#!/usr/bin/env bash
# Installs the Debian 12 packages Scrivlet Gold needs.
#
#   bash scripts/install-deps.sh run    what building and running need
#   bash scripts/install-deps.sh        that, and everything the tests use
#
# Quick when everything is there already: apt runs only for what is missing.
set -euo pipefail

run_packages=(
  # build
  cmake g++ ninja-build pkg-config libcups2-dev
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-qpa-plugins
  # the font aliases (platform/qt/FontAliases.cpp) use the platform font database
  qt6-base-private-dev
  # the note's face "Arial Narrow" is drawn with its metric twin (a font alias)
  fonts-liberation fonts-dejavu-core
)
test_packages=(
  # benchmarks and fuzzing (the GUI bench scripts and the big-note maker are Python)
  libbenchmark-dev clang libclang-rt-14-dev python3
  # the RTF benchmark and the interop test compare with LibreOffice
  libreoffice-writer-nogui
  # a real X server driven with real keys
  xvfb xdotool x11-utils x11-apps x11-xserver-utils imagemagick openbox wmctrl xclip
  poppler-utils
  # the Debian package, its desktop entry and MIME type, the desktop's open action
  dpkg-dev desktop-file-utils appstream shared-mime-info libglib2.0-bin
  # keys under another layout, and the pointer's cursor by name (XFixes)
  x11-xkb-utils libx11-dev libxfixes-dev adwaita-icon-theme
  # printing end to end: a real CUPS server with a PDF queue
  cups printer-driver-cups-pdf
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  SUDO=sudo
else
  SUDO=
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian 12 packages Scrivlet Gold needs to build, run and test.
# Quick when everything is there already: apt runs only for what is missing.
set -euo pipefail

packages=(
  # build
  cmake g++ ninja-build pkg-config libcups2-dev
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-qpa-plugins
  # the note's face "Arial Narrow" is substituted by its metric twin
  fonts-liberation fonts-dejavu-core
  # tests: benchmarks, fuzzing, a real X server driven with real keys
  libbenchmark-dev clang libclang-rt-14-dev
  # the RTF benchmark compares with LibreOffice's reading and writing
  libreoffice-writer-nogui
  xvfb xdotool x11-utils x11-apps x11-xserver-utils imagemagick openbox wmctrl xclip
  poppler-utils desktop-file-utils appstream dpkg-dev shared-mime-info
  # printing end to end: a real CUPS server with a PDF queue
  cups printer-driver-cups-pdf
)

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

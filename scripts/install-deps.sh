#!/usr/bin/env bash
# Installs the Debian packages PLANOVIX builds, tests and runs with. Does nothing when they
# are all present already.
set -euo pipefail

# One package a line, sorted, so that additions merge cleanly.
PACKAGES=(
  build-essential
  clang
  cmake
  fonts-ipaexfont
  fonts-ipafont-gothic
  fonts-ipafont-mincho
  imagemagick
  inkscape
  libbenchmark-dev
  libclang-rt-14-dev
  libcups2-dev
  libdeflate-dev
  libdxflib-dev
  libgmock-dev
  libgtest-dev
  libharfbuzz-dev
  libqt6svg6
  librecad
  libx11-dev
  ninja-build
  pkg-config
  poppler-utils
  python3-ezdxf
  qt6-base-dev
  qt6-svg-dev
  qt6-translations-l10n
  x11-utils
  xauth
  xdotool
  xvfb
)
# Inkscape above is the real metafile player of the tests that open our EMF files: the smaller
# of the two (on top of the rest, without recommends: 38 packages, 32 MiB to download, 160 MiB
# installed, against 52 packages, 76 MiB and 242 MiB for LibreOffice Draw). LibreOffice as
# well only when PLANOVIX_EMF_PLAYERS=1; without it its test skips.
if [ "${PLANOVIX_EMF_PLAYERS:-0}" = "1" ]; then
  PACKAGES+=(libreoffice-draw)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

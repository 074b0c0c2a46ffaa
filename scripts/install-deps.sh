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
  libbenchmark-dev
  libclang-rt-14-dev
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
# Real metafile players for the tests that open our EMF files (about 340 packages, 780 MB and
# 4 minutes to install): only when PLANOVIX_EMF_PLAYERS=1. Without them those tests skip.
if [ "${PLANOVIX_EMF_PLAYERS:-0}" = "1" ]; then
  PACKAGES+=(libreoffice-draw inkscape)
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

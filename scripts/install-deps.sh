#!/usr/bin/env bash
# Installs the Debian packages PLANOVIX builds, tests and runs with. Does nothing when they
# are all present already.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  # The platform layer: Qt 6 (painter, printer and PDF, SVG), HarfBuzz for vertical text, and
  # the IPA fonts that stand for the Windows Japanese faces.
  qt6-base-dev qt6-svg-dev libqt6svg6 libharfbuzz-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-ipaexfont
  # Checks: pdftoppm rasterises the PDF output.
  poppler-utils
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

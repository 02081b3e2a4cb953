#!/usr/bin/env bash
# Installs what building, playing and testing Orvikit needs on Debian 12, only the packages that
# are missing, through apt-get (with sudo when not run as root).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libasound2-dev           # to keep ALSA's lines off standard error without a sound card
  libpugixml-dev nlohmann-json3-dev
  fonts-comic-neue         # the font built into the game, for one that cannot be used
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless  # the host bridge tests
  xvfb xdotool             # the window test
  dpkg-dev lintian desktop-file-utils appstream  # building and checking the Debian package
  clang-14 libclang-rt-14-dev  # the fuzzers (libFuzzer)
  clang-format             # tools/format.sh
  python3 python3-pil      # the layout check of the asset pack; bench/sharpness.py
  pocketsphinx pocketsphinx-en-us  # the listening test of the pack's spoken words
  python3-numpy            # with python3-pil, the test of the browser pack's picture conversion
  python3-fonttools        # the test of the browser pack's font cut
)

exec "$(dirname "$0")/install_missing.sh" "setup" "${packages[@]}"

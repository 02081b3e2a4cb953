#!/usr/bin/env bash
# Installs what building, playing and testing Orvikit needs on Debian 12, only the packages that
# are missing, through apt-get (with sudo when not run as root).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless  # the host bridge tests
  xvfb xdotool             # the window test
  clang-14 libclang-rt-14-dev  # the fuzzers (libFuzzer)
)

exec "$(dirname "$0")/install_missing.sh" "setup" "${packages[@]}"

#!/usr/bin/env bash
# Installs what generate.py needs to build the asset pack on Debian 12, only the packages that
# are missing, through apt-get (with sudo when not run as root).
set -euo pipefail

packages=(
  python3 python3-pil python3-fonttools
  fonts-noto-color-emoji fonts-sil-andika fonts-comic-neue fonts-dejavu-core
  espeak-ng sox lame
)

exec "$(dirname "$0")/../install_missing.sh" "assets setup" "${packages[@]}"

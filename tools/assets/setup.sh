#!/usr/bin/env bash
# Installs what generate.py needs to build the asset pack on Debian 12, only what is missing:
# the Debian packages through apt-get (with sudo when not run as root), and the emoji pictures
# from npm at the exact version that package.json and package-lock.json pin, into node_modules/
# beside this script.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
packages=(
  python3 python3-pil python3-fonttools python3-numpy librsvg2-bin
  fonts-sil-andika fonts-comic-neue fonts-dejavu-core
  festival festvox-us-slt-hts  # the voice of the spoken words
  sox lame
)

"$here/../install_missing.sh" "assets setup" "${packages[@]}"
command -v npm >/dev/null || "$here/../install_missing.sh" "assets setup" npm

if (cd "$here" && npm ls --all >/dev/null 2>&1); then
  echo "assets setup: npm packages present"
else
  echo "assets setup: installing the npm packages of package-lock.json"
  (cd "$here" && npm ci --no-audit --no-fund --ignore-scripts)
fi

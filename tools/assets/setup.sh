#!/usr/bin/env bash
# Installs what generate.py needs to build the asset pack on Debian 12, only the packages that
# are missing, through apt-get (with sudo when not run as root).
set -euo pipefail

packages=(
  python3 python3-pil python3-fonttools
  fonts-noto-color-emoji fonts-sil-andika fonts-comic-neue fonts-dejavu-core
  espeak-ng sox lame
)

missing=()
for p in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "assets setup: all packages present"
  exit 0
fi

if ((EUID == 0)); then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "assets setup: missing ${missing[*]}; run as root or install sudo" >&2
  exit 1
fi

echo "assets setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"

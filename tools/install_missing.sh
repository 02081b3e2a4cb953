#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing, through apt-get (with sudo when
# not run as root). Usage: install_missing.sh NAME PACKAGE...; NAME prefixes its messages.
set -euo pipefail

name=$1
shift

missing=()
for p in "$@"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "$name: all packages present"
  exit 0
fi

if ((EUID != 0)) && ! command -v sudo >/dev/null; then
  echo "$name: missing ${missing[*]}; run as root or install sudo" >&2
  exit 1
fi
as_root=("$(dirname "$0")/as_root.sh")

echo "$name: installing ${missing[*]}"
# Another install may hold the package lock for a while (an unattended upgrade, a parallel set-up).
lock=(-o DPkg::Lock::Timeout=600)
"${as_root[@]}" apt-get "${lock[@]}" update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y --no-install-recommends "${missing[@]}"

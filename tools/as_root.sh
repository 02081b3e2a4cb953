#!/usr/bin/env bash
# Runs a command as root: as it stands when already root, else through sudo.
#   usage: tools/as_root.sh COMMAND [ARGUMENT...]
set -euo pipefail

(($#)) || { echo "usage: tools/as_root.sh COMMAND [ARGUMENT...]" >&2; exit 2; }
((EUID == 0)) && exec "$@"
command -v sudo >/dev/null || { echo "as_root: $1 needs root; run it as root or install sudo" >&2; exit 1; }
exec sudo "$@"

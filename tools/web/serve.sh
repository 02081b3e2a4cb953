#!/usr/bin/env bash
# Serves the built browser version (build/web, made by the `web` preset) on 127.0.0.1 and prints
# the address to open. Usage: tools/web/serve.sh [PORT] (default 8080; 0 takes a free port). A port
# in use is said in one line, and another can be given.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
page=$root/build/web
if [[ ! -f "$page/orvikit.html" ]]; then
  echo "serve: no page in build/web; build it first: cmake --preset web && cmake --build --preset web" >&2
  exit 1
fi
exec /usr/bin/python3 "$root/tools/web/serve.py" "$page" "${1:-8080}"

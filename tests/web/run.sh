#!/usr/bin/env bash
# The browser version end to end: its set-up (the libraries are built only when the cache has
# none for this recipe), the `web` preset's build with the README's figures of its files, and the
# game played in headless Chromium (with a mouse, then as a touch-only tablet, then on a family's
# flaky link and fingers, then a seeded soak of a few minutes) and in Firefox ESR on a virtual
# screen.
set -euo pipefail

cd "$(dirname "$0")/../.."
tools/web/setup.sh
cmake --preset web
cmake --build --preset web -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))"
# The README's sizes are this build's, and no file of the site holds the checkout's path.
/usr/bin/python3 tools/web/readme_sizes.py
if grep -rlF "$(pwd)" build/web/orvikit*; then
  echo "web: the files above hold the path of this checkout" >&2
  exit 1
fi
/usr/bin/python3 tests/web/browser_test.py
/usr/bin/python3 tests/web/tablet_test.py
/usr/bin/python3 tests/web/family_test.py
/usr/bin/python3 tests/web/soak_test.py
/usr/bin/python3 tests/web/firefox_test.py

#!/usr/bin/env bash
# Set-up of the browser build on Debian 12: installs the missing Debian packages (Emscripten,
# binaryen's optimiser, CMake, Ninja, the source-package tools, Chromium with a DevTools client
# for the browser test, Firefox ESR with Xvfb and a PulseAudio server for the second browser, and
# brotli for the pre-compressed files the page server sends), then builds once, from Debian's
# source packages and for size, the WebAssembly libraries the game links: SDL2 (its lean build),
# libwebp and SDL2_image (WebP only: the browser's pack has its pictures in WebP), freetype
# (TrueType and OpenType only) and SDL2_ttf without optional dependencies, SDL2_mixer (MP3
# through dr_mp3) and pugixml. Python's imaging library and numpy convert the pack's pictures at
# build time, fonttools cuts its fonts. The libraries go to a cache folder outside the checkout,
# `${XDG_CACHE_HOME:-~/.cache}/orvikit-web/libs`, which later runs reuse until the recipe in
# libraries.sh changes. Emscripten's own ports are not used: they would
# download.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
"$here/../install_missing.sh" "web setup" \
  emscripten binaryen cmake ninja-build dpkg-dev chromium python3-websocket python3-pil python3-numpy \
  firefox-esr xvfb pulseaudio python3-brotli python3-fonttools \
  fonts-comic-neue  # the font built into the game
source "$here/env.sh"

# A changed recipe, or another Emscripten, rebuilds the libraries.
recipe=$( (cat "$here/libraries.sh"; emcc --version | head -n1) | sha256sum | cut -c1-16)
libs=$web_cache/libs
mkdir -p "$web_cache"
exec 9>"$web_cache/lock"
flock 9
if [[ -f "$libs/recipe" && "$(cat "$libs/recipe")" == "$recipe" ]]; then
  echo "web setup: libraries up to date in $libs"
  exit 0
fi

if ((EUID == 0)); then sandbox=(-o APT::Sandbox::User=root); else sandbox=(); fi
as_root=("$here/../as_root.sh")
lock=(-o DPkg::Lock::Timeout=600)
# Sources come from the bookworm suite of the mirror already configured; the security suite has
# no source entries, so each package is asked for as NAME/bookworm.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -qx 'Package: libsdl2'; then
  if ! apt-get indextargets --format '$(CREATED_BY)' | grep -qx Sources; then
    added=$("${as_root[@]}" "$here/deb_src.py") || { echo "web setup: cannot add source entries" >&2; exit 1; }
    echo "web setup: adding source entries: $added"
  fi
  "${as_root[@]}" apt-get "${lock[@]}" update
fi

work=$web_cache/work
rm -rf "$work" "$libs"
mkdir -p "$work/src"
# Installed in place; the recipe file, written last, marks a finished build.
prefix=$libs
source "$here/libraries.sh"

rm -rf "$work"
echo "$recipe" >"$libs/recipe"
echo "web setup: libraries built in $libs"

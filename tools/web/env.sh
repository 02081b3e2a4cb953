# Sourced by the browser build's scripts: where the WebAssembly libraries are cached, and the
# environment Debian's Emscripten needs to run with its own Python and its own JavaScript parser
# whatever python3 and node come first on PATH.
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
web_cache=${XDG_CACHE_HOME:-$HOME/.cache}/orvikit-web

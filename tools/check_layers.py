#!/usr/bin/env python3
"""Fails when a source file includes a header against the layers.

The layers, from the top: the registry of screens, the screen folders, app/, engine/,
engine/sdl/, platform/. A folder includes its own layer and the layers below it, never one above:

  engine/        engine/ only (and the standard and third-party libraries, never SDL)
  engine/sdl/    engine/ and engine/sdl/
  app/           engine/ and app/
  a screen       app/, engine/ and its own folder
  the registry   its own folder, every screen folder, app/ and engine/: the one place that
                 includes every screen header
  platform/      anything but tests/ and bench/

tests/ and bench/ may include anything and are not checked. The screen folders are those the
top-level CMakeLists.txt lays out in the game's layer beside app/, the registry's those of its
registry layer; a top-level folder of sources that the build does not know is refused
(source_folders.py). Usage: check_layers.py [ROOT] (the
checkout by default). Prints one line per wrong-way include or unknown folder and exits 1 if there
is any.
"""
import os
import re
import sys
from pathlib import PurePosixPath

import source_folders

SOURCE_SUFFIXES = source_folders.SOURCE_SUFFIXES
# The build's layers whose rules are written below: the engine's, the game's (app/ and the screen
# folders), the registry's and the platforms', each a folder of platform/.
ENGINE_LAYER = {"engine": ["engine"]}
REGISTRY_LAYER = "registry"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folders_of(root):
    """(screen folders, registry folders): the folders of the build's game layer other than app/,
    and those of its registry layer. Fails when the build's layers are not the ones whose rules
    are written here."""
    found = source_folders.layers(root)
    game = found.get("game", [])
    registry = found.get(REGISTRY_LAYER, [])
    engine = {n: fs for n, fs in found.items() if n == "engine"}
    platforms = [f for n, fs in found.items() if n not in ("engine", "game", REGISTRY_LAYER) for f in fs]
    if ("app" not in game or not registry or engine != ENGINE_LAYER
            or not all(f.startswith("platform/") for f in platforms)):
        raise SystemExit("check_layers: CMakeLists.txt lays out the layers %s; the rules here are for "
                         "engine (engine), game (app and the screen folders), registry (the registry of "
                         "screens) and platforms (folders of platform/)"
                         % ", ".join(f"{n} ({' '.join(fs)})" for n, fs in found.items()))
    return tuple(f for f in game if f != "app"), tuple(registry)


def screens(root):
    """The screen folders: the folders of the build's game layer other than app/."""
    return folders_of(root)[0]


def layer(path, screen_folders, registry_folders=("registry",)):
    """The layer of a path relative to the root: 'engine', 'engine/sdl', 'app', a screen folder,
    'registry', 'platform', or None for anything else (tests, bench, third-party)."""
    parts = PurePosixPath(path).parts
    if not parts:
        return None
    if parts[0] == "engine":
        return "engine/sdl" if len(parts) > 2 and parts[1] == "sdl" else "engine"
    if parts[0] in registry_folders:
        return "registry"
    if parts[0] in ("app", "platform") + screen_folders:
        return parts[0]
    if parts[0] in ("tests", "bench"):
        return parts[0]
    return None


def allowed(source, target_layer, screen_folders, registry_folders=("registry",)):
    """Whether the file `source` (relative to the root) may include a header of `target_layer`."""
    own = layer(source, screen_folders, registry_folders)
    if own == "platform":
        return target_layer not in ("tests", "bench")
    if own == "engine":
        return target_layer == "engine"
    if own == "engine/sdl":
        return target_layer in ("engine", "engine/sdl")
    if own == "app":
        return target_layer in ("engine", "app")
    if own in screen_folders:
        return target_layer in ("engine", "app", own)
    if own == "registry":
        return target_layer in ("engine", "app", "registry") + screen_folders
    return True


def resolve(root, source, name):
    """The included file relative to the root: next to the including file when it is there (as
    the compiler looks first), otherwise from the root. None when it leaves the root."""
    here = PurePosixPath(source).parent
    beside = os.path.normpath(os.path.join(here.as_posix(), name))
    if os.path.exists(os.path.join(root, beside)):
        candidate = beside
    else:
        candidate = os.path.normpath(name)
    if candidate.startswith(".."):
        return None
    return PurePosixPath(candidate).as_posix()


def check_file(root, source, screen_folders=None, registry_folders=None):
    if screen_folders is None or registry_folders is None:
        screen_folders, registry_folders = folders_of(root)
    faults = []
    own = layer(source, screen_folders, registry_folders)
    with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            bracket, name = m.groups()
            if bracket == "<":
                # Only the SDL side and the platforms may see SDL.
                if own not in ("engine/sdl", "platform") and name.startswith("SDL"):
                    faults.append(f"{source}:{number}: includes <{name}>, which only engine/sdl/ "
                                  "and platform/ may use")
                continue
            target = resolve(root, source, name)
            if target is None:
                faults.append(f'{source}:{number}: includes "{name}", outside the checkout')
                continue
            target_layer = layer(target, screen_folders, registry_folders)
            if target_layer is not None and not allowed(source, target_layer, screen_folders, registry_folders):
                faults.append(f'{source}:{number}: includes "{name}" ({target_layer}/) '
                              f"against the layers ({own}/ may not)")
    return faults


def sources(root, top_folders):
    for top in ("engine", "app", "platform") + top_folders:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    screen_folders, registry_folders = folders_of(root)
    faults = source_folders.unknown(root)
    checked = sorted(sources(root, screen_folders + registry_folders))
    for source in checked:
        faults.extend(check_file(root, source, screen_folders, registry_folders))
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the layers or folder(s) unknown to the build",
              file=sys.stderr)
        return 1
    print(f"check_layers: the includes of {len(checked)} sources in "
          f"{' '.join(('engine', 'app', 'platform') + screen_folders + registry_folders)} follow the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""The checkout's C++ source folders, found where the build names them: the folders of the layers
in the top-level CMakeLists.txt (its orvikit_layer calls) and the folders it adds with
add_subdirectory. A top-level folder that holds C++ sources and is neither is refused, so that no
folder of sources is left out of the include and formatting checks unseen. Build trees (a folder
with a CMakeCache.txt or a CMakeFiles/), other checkouts (a folder with a .git, such as a clone
kept under build/), hidden folders and node_modules are not looked into.

Usage: source_folders.py [ROOT] (the checkout by default). Prints the top-level source folders,
one a line; exits 1 naming each folder of sources that the build does not know.
"""
import os
import re
import sys
from pathlib import PurePosixPath

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")

LAYER = re.compile(r"^[ \t]*orvikit_layer\([ \t]*(\w+)([^)]*)\)", re.M)
SUBDIRECTORY = re.compile(r"^[ \t]*add_subdirectory\([ \t]*([^\s)]+)", re.M)


def _cmake_lists(root):
    path = os.path.join(root, "CMakeLists.txt")
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError as e:
        raise SystemExit(f"source_folders: cannot read {path}: {e.strerror}")


def layers(root):
    """The layers of the top-level CMakeLists.txt: {name: [folder, ...]}, in its order."""
    found = {}
    for m in LAYER.finditer(_cmake_lists(root)):
        found.setdefault(m.group(1), []).extend(m.group(2).split())
    if not found:
        raise SystemExit(f"source_folders: {os.path.join(root, 'CMakeLists.txt')} lays out no layers "
                         "(orvikit_layer)")
    return found


def folders(root):
    """The top-level folders the build takes sources from, sorted."""
    text = _cmake_lists(root)
    paths = [f for fs in layers(root).values() for f in fs] + SUBDIRECTORY.findall(text)
    return sorted({PurePosixPath(p).parts[0] for p in paths})


def _holds_sources(folder):
    """The first C++ source under `folder`, relative to it, or None."""
    for here, dirs, files in os.walk(folder):
        # A build tree, with sources it generated; one being configured for the first time has its
        # CMakeFiles/ before its cache.
        if "CMakeCache.txt" in files or "CMakeFiles" in dirs:
            dirs[:] = []
            continue
        if ".git" in files or ".git" in dirs:  # another checkout, with checks of its own
            dirs[:] = []
            continue
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "node_modules")
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                return os.path.relpath(os.path.join(here, name), folder).replace(os.sep, "/")
    return None


def unknown(root):
    """One message for each top-level folder (or the root itself) that holds C++ sources the
    build does not know of."""
    known = set(folders(root))
    faults = []
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if name in known or name.startswith("."):
            continue
        if os.path.isfile(path) and name.endswith(SOURCE_SUFFIXES):
            faults.append(f"{name}: a C++ source at the top of the checkout, outside every source folder")
        elif os.path.isdir(path) and (source := _holds_sources(path)):
            faults.append(f"{name}/ holds C++ sources ({name}/{source}) but CMakeLists.txt neither lays it "
                          "out in a layer (orvikit_layer) nor adds it (add_subdirectory), so the include "
                          "and formatting checks do not know it")
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = unknown(root)
    for fault in faults:
        print(f"source_folders: {fault}", file=sys.stderr)
    if faults:
        return 1
    print("\n".join(folders(root)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""The browser's pack as packages the page brings in one after another: reads the package list
(platform/web/packages.txt), puts every file of PACK-DIR and of its folders (the twins' 2x/,
the read-aloud phrases' voice/) into the one package whose patterns name it (a pattern names
files of its own folder only: "2x/*" the twins), and makes each package with Emscripten's file packager as OUT-DIR/orvikit-NAME.data
and .js, its files under /assets, and OUT-DIR/orvikit-packages.json: the packages in their order
with the bytes of each one's data, for the page; a package of twins is marked "sharp", to be
brought in only where the screen needs them. Fails, naming the files, when a file of the pack is
in no package or in two, when a pattern names no file, or when a package mixes twins with other
files or comes before one that holds none.
Usage: packages.py LIST PACK-DIR OUT-DIR FILE-PACKAGER"""
import fnmatch
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import uuid

TWINS = "2x"


def read_list(path):
    """[(package, [pattern, ...]), ...] in the list's order."""
    packages = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)[0] if not line.lstrip().startswith("#") else ""
            if not text.strip():
                continue
            if not line[0].isspace():
                name = text.strip()
                if not name.endswith(":") or not name[:-1].isidentifier():
                    sys.exit(f"{path}:{number}: a package's line is its name and a colon")
                packages.append((name[:-1], []))
            elif not packages:
                sys.exit(f"{path}:{number}: patterns before the first package")
            else:
                packages[-1][1].extend(shlex.split(text))
    return packages


def assign(packages, files):
    """{package: [file, ...]} with every file in exactly one package; a list of faults."""
    faults, owned, used = [], {name: [] for name, _ in packages}, set()
    for f in files:
        owners = []
        for name, patterns in packages:
            hits = [p for p in patterns if os.path.dirname(p) == os.path.dirname(f) and fnmatch.fnmatchcase(f, p)]
            used.update(hits)
            if hits:
                owners.append(name)
        if len(owners) != 1:
            faults.append(f"{f}: in {len(owners)} packages ({', '.join(owners) or 'none'})")
        else:
            owned[owners[0]].append(f)
    faults += [f"pattern {p!r} of {name} names no file" for name, patterns in packages
               for p in patterns if p not in used]
    kinds = [(name, {sharp(f) for f in owned[name]}) for name, _ in packages]
    faults += [f"{name} mixes twins with other files" for name, kind in kinds if len(kind) > 1]
    ordinary_after = False
    for name, kind in reversed(kinds):
        if kind == {False}:
            ordinary_after = True
        elif kind == {True} and ordinary_after:
            faults.append(f"{name}, of twins, comes before a package of other files")
    return owned, faults


def sharp(file):
    """Whether the file is a picture's twin at twice the size."""
    return os.path.dirname(file) == TWINS


def pack_files(pack):
    """The files of the pack and of its folders, by their paths in the pack."""
    files = []
    for where, _, names in os.walk(pack):
        folder = os.path.relpath(where, pack)
        files += [os.path.normpath(os.path.join(folder, n)) for n in names]
    return sorted(files)


# The packager names each package by a random UUID, which would make every build's script, and so
# its compressed size and the hashes that name it, differ from the last. A UUID made from the
# package's own bytes keeps a build reproducible and still tells one package's contents from another's.
UUID = re.compile(r'"package_uuid": "[0-9a-f-]{36}"')


def steady_uuid(script, data):
    made = uuid.UUID(bytes=hashlib.sha256(data).digest()[:16], version=4)
    steady, count = UUID.subn(f'"package_uuid": "{made}"', script)
    if count != 1:
        sys.exit(f"the packager's script holds {count} package UUIDs, not one")
    return steady


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.split("Usage: ")[1])
    listing, pack, out, packager = sys.argv[1:]
    packages = read_list(listing)
    owned, faults = assign(packages, pack_files(pack))
    if faults:
        sys.exit("the pack's packages are wrong:\n  " + "\n  ".join(faults))
    made = []
    with tempfile.TemporaryDirectory(dir=out) as work:
        for name, _ in packages:
            folder = os.path.join(work, name)
            os.makedirs(folder)
            for f in owned[name]:
                os.makedirs(os.path.dirname(os.path.join(folder, f)), exist_ok=True)
                shutil.copyfile(os.path.join(pack, f), os.path.join(folder, f))
            # Named from the output folder, so that the package's script holds no path of the build
            # machine and is the same wherever the checkout lies.
            base = f"orvikit-{name}"
            packed = subprocess.run([sys.executable, packager, base + ".data", "--preload",
                                     f"{os.path.abspath(folder)}@/assets", f"--js-output={base}.js", "--no-node"],
                                    cwd=out, capture_output=True, text=True)
            if packed.returncode != 0:
                sys.exit(f"the file packager failed on {name}:\n{packed.stdout}{packed.stderr}")
            with open(os.path.join(out, base + ".data"), "rb") as f:
                data = f.read()
            with open(os.path.join(out, base + ".js"), encoding="utf-8") as f:
                script = f.read()
            with open(os.path.join(out, base + ".js"), "w", encoding="utf-8") as f:
                f.write(steady_uuid(script, data))
            made.append({"name": name, "bytes": len(data)})
            if owned[name] and all(sharp(f) for f in owned[name]):
                made[-1]["sharp"] = True
            print(f"package {name}: {len(owned[name])} files, {made[-1]['bytes']:,} bytes")
    with open(os.path.join(out, "orvikit-packages.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(made) + "\n")


if __name__ == "__main__":
    main()

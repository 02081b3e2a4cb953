#!/usr/bin/python3
"""Makes the built page into the site a host serves: after the link, run as
site.py BUILD_DIR SOURCE_DIR. It copies the page's own files (platform/web/page/ and icons/)
beside the game's, names every file of the site by its content hash in the page and the
manifest (file?v=HASH), writes the service worker with the version and the list of the site's
files, and keeps each file pre-compressed beside it (FILE.gz, and FILE.br with python3-brotli)
for a server that sends them so.

The site is every file of the build folder whose name starts with "orvikit" and is not a
compressed copy or a listing: what the link makes (the page, the loader, the game, the pack's
packages, and any file it comes to make) and the page's files copied here. The list, sizes and
hashes are kept in orvikit-files.json for the page server and the benchmark; the packages'
order and sizes come from orvikit-packages.json, which tools/web/packages.py writes."""
import gzip
import hashlib
import json
import os
import re
import shutil
import sys

try:
    import brotli
except ImportError:  # the site is served gzip only
    brotli = None

PAGE = "orvikit.html"
WORKER = "orvikit-sw.js"
MANIFEST = "orvikit.webmanifest"
LISTING = "orvikit-files.json"
GAME = "orvikit.wasm"
LOADER = "orvikit.js"
# The pack's packages in their order, with their bytes: made with them by tools/web/packages.py.
PACKAGES = "orvikit-packages.json"
# The page's own files and their names in the site.
COPIED = {"page/view.js": "orvikit-view.js", "page/keyboard.js": "orvikit-keyboard.js",
          "page/offline.js": "orvikit-offline.js", "page/manifest.webmanifest": MANIFEST,
          "icons/orvikit-180.png": "orvikit-180.png", "icons/orvikit-192.png": "orvikit-192.png",
          "icons/orvikit-512.png": "orvikit-512.png",
          "icons/orvikit-maskable-512.png": "orvikit-maskable-512.png"}
COMPRESSED = (".gz", ".br")
# A reference to a file of the site in the page or the manifest, with or without its hash.
REFERENCE = re.compile(r'(["\'])(orvikit[\w.-]*)(?:\?v=[0-9a-f]+)?\1')


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:16]


def site_files(build):
    """The files a host serves: the page, the loader, the game, the page's own files, the worker
    and the pack's packages. A file left in the build folder by an earlier layout (the one pack
    of before, a package no longer listed) is none of them."""
    packages = json.loads(read(os.path.join(build, PACKAGES)))
    names = {PAGE, LOADER, GAME, WORKER, *COPIED.values()}
    names |= {f"orvikit-{p['name']}.{ext}" for p in packages for ext in ("data", "js")}
    return sorted(n for n in names if os.path.isfile(os.path.join(build, n)))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_if_changed(path, data):
    if os.path.exists(path) and read(path) == data:
        return
    with open(path, "wb") as f:
        f.write(data)


def hashed_references(text, hashes):
    def hashed(m):
        name = m.group(2)
        return f"{m.group(1)}{name}?v={hashes[name]}{m.group(1)}" if name in hashes else m.group(0)
    return REFERENCE.sub(hashed, text)


def compress(path):
    """FILE.gz and FILE.br beside FILE, made again only when FILE is newer."""
    data = None
    for suffix, pack in ((".gz", lambda d: gzip.compress(d, 9, mtime=0)),
                         (".br", brotli and (lambda d: brotli.compress(d, quality=11)))):
        out = path + suffix
        if not pack:
            if os.path.exists(out):
                os.remove(out)
            continue
        if os.path.exists(out) and os.path.getmtime(out) >= os.path.getmtime(path):
            continue
        data = read(path) if data is None else data
        with open(out + ".part", "wb") as f:
            f.write(pack(data))
        os.replace(out + ".part", out)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: site.py BUILD_DIR SOURCE_DIR")
    build, source = sys.argv[1], sys.argv[2]
    for src, name in COPIED.items():
        write_if_changed(os.path.join(build, name), read(os.path.join(source, src)))

    # The files named in others are hashed first: the icons before the manifest that names
    # them, everything before the page; the worker, which lists them all, comes last.
    names = [n for n in site_files(build) if n not in (PAGE, WORKER, MANIFEST)]
    hashes = {n: content_hash(read(os.path.join(build, n))) for n in names}
    manifest = hashed_references(read(os.path.join(build, MANIFEST)).decode(), hashes).encode()
    write_if_changed(os.path.join(build, MANIFEST), manifest)
    hashes[MANIFEST] = content_hash(manifest)

    page_path = os.path.join(build, PAGE)
    page = hashed_references(read(page_path).decode(), hashes)
    # The loader asks the page where its files are (the game, the pack's packages); the page
    # brings in the packages in their order and counts their bytes and the game's.
    page = re.sub(r"var files = \{[^}]*\};", "var files = " + json.dumps(hashes, sort_keys=True) + ";", page)
    packages = json.loads(read(os.path.join(build, PACKAGES)))
    page = re.sub(r"var packages = \[[^\]]*\];", "var packages = " + json.dumps(packages) + ";", page)
    page = re.sub(r"var gameBytes = \d+;", f"var gameBytes = {os.path.getsize(os.path.join(build, GAME))};", page)
    page = page.encode()
    write_if_changed(page_path, page)

    version = content_hash(b"".join(f"{n} {h}\n".encode() for n, h in sorted(hashes.items())) + page)
    # The twins' package is kept only where a page fetched it: a screen that is not sharp never
    # needs it.
    on_use = {f"orvikit-{p['name']}.{ext}" for p in packages if p.get("sharp") for ext in ("data", "js")}
    listed = [PAGE] + [f"{n}?v={hashes[n]}" for n in sorted(hashes) if n not in on_use]
    worker = read(os.path.join(source, "page", "sw.js")).decode()
    worker = worker.replace("'/*version*/'", json.dumps(version)).replace("[/*files*/]", json.dumps(listed))
    worker = worker.replace("[/*on use*/]", json.dumps([f"{n}?v={hashes[n]}" for n in sorted(on_use)]))
    write_if_changed(os.path.join(build, WORKER), worker.encode())

    listing = {}
    for n in site_files(build):
        path = os.path.join(build, n)
        compress(path)
        entry = {"bytes": os.path.getsize(path)}
        if n in hashes:
            entry["hash"] = hashes[n]
        for suffix in COMPRESSED:
            if os.path.exists(path + suffix):
                entry[suffix[1:]] = os.path.getsize(path + suffix)
        listing[n] = entry
    write_if_changed(os.path.join(build, LISTING), (json.dumps(listing, indent=1, sort_keys=True) + "\n").encode())


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Builds the bundled asset pack: pictures, sounds, fonts and particle descriptions, and every
picture a second time at twice its size, from the same sources, into the pack's folder 2x/
under the same name (the game draws those where the screen shows the design grid enlarged).

    tools/assets/setup.sh              # once: the Debian packages this needs
    tools/assets/generate.py           # writes assets/ and assets/2x/
    tools/assets/generate.py --out DIR --only 'level1_*'
    tools/assets/generate.py --game build/dev/orvikit
    tools/assets/generate.py --jobs 4  # pictures drawn by this many processes at once

The layouts are checked on the built game (layout_check.py), played headless on the pack just
written: the generator needs a built game, build/release/orvikit unless --game or $ORVIKIT_GAME
names another, and stops at once when there is none.

The pack holds exactly the files of manifest.txt (the names the game uses), the twins of its
pictures and LICENSES.md, which is kept by hand. The output depends only on the inputs and on the
versions of the tools (Pillow, the fonts, the emoji pictures of the pinned npm package,
librsvg, festival and its voice, sox, lame): two runs give the same bytes. Every sound is
checked after encoding against the loudness bounds of sounds.py, for an end that dies away
and for the frame count in its Info frame; one that fails stops the build.
"""

import argparse
import fnmatch
import glob
import importlib
import io
import multiprocessing
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from PIL import Image  # noqa: E402

import fonts  # noqa: E402
import layout_check  # noqa: E402
import paint  # noqa: E402
import particles  # noqa: E402
import sizes  # noqa: E402
import sounds  # noqa: E402

KEPT = {"LICENSES.md"}  # files of assets/ that the generator leaves alone
DOUBLES = "2x"  # the folder of the pictures' twins at twice the size
# The picture builders: every pics_*.py module beside this one, each with its builders(), imported
# only once the drawing scale is set (see paint.set_scale).
PICTURE_MODULES = tuple(sorted(os.path.basename(p)[:-3] for p in glob.glob(os.path.join(HERE, "pics_*.py"))))


def read_manifest():
    with open(os.path.join(HERE, "manifest.txt"), encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip()]


def picture_groups(scale):
    """(builder's name, {file name: build}) of the picture builders drawing at `scale` pixels per
    design pixel. The scale is that of the first call in a process."""
    paint.set_scale(scale)
    groups = [(name, importlib.import_module(name).builders()) for name in PICTURE_MODULES]
    return groups + [("particles.pictures", particles.pictures())]


def groups():
    """(builder's name, kind, {file name: build}) of every builder of the pack, at the design size."""
    return ([(name, "picture", table) for name, table in picture_groups(1)]
            + [("sounds", "sound", sounds.builders()), ("fonts", "font", fonts.builders()),
               ("particles", "particles", particles.builders())])


def picture_builders(scale):
    return {name: build for _, table in picture_groups(scale) for name, build in table.items()}


def builders():
    return {name: (kind, build) for _, kind, table in groups() for name, build in table.items()}


def pack_faults(manifest):
    """What keeps the builders from making exactly the files of manifest.txt, one message each: a
    listed file that no builder makes or two make, a built file it does not list, a picture
    without its size in sizes.py. Nothing is drawn."""
    makers = {}
    for maker, kind, table in groups():
        for name in table:
            makers.setdefault(name, []).append((maker, kind))
    faults = []
    listed = set(manifest)
    for name in sorted(listed):
        by = [maker for maker, _ in makers.get(name, [])]
        if not by:
            faults.append("%s: listed in manifest.txt, made by no builder (%s)" % (name, ", ".join(
                PICTURE_MODULES + ("particles", "sounds", "fonts"))))
        elif len(by) > 1:
            faults.append("%s: made by more than one builder: %s" % (name, ", ".join(by)))
    for name in sorted(set(makers) - listed):
        faults.append("%s: made by %s, not listed in manifest.txt" % (name, makers[name][0][0]))
    for name in sorted(makers):
        if makers[name][0][1] == "picture":
            try:
                sizes.key_of(name)
            except KeyError:
                faults.append("%s: a picture of %s without its size in sizes.py" % (name, makers[name][0][0]))
    for name in sorted(n for n in listed if manifest.count(n) > 1):
        faults.append("%s: listed %d times in manifest.txt" % (name, manifest.count(name)))
    return faults


def png_bytes(im):
    """The smaller of a full-colour and a 256-colour encoding of the picture."""
    encodings = []
    full = io.BytesIO()
    im.save(full, "PNG", optimize=True)
    encodings.append(full.getvalue())
    pal = im.quantize(256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG)
    small = io.BytesIO()
    pal.save(small, "PNG", optimize=True)
    encodings.append(small.getvalue())
    return min(encodings, key=len)


def picture_bytes(name, im, scale=1):
    want = tuple(v * scale for v in sizes.size(name))
    if im.size != want:
        raise SystemExit("%s: built %dx%d, the size table says %dx%d" % ((name,) + im.size + want))
    if name.endswith(".jpg"):
        out = io.BytesIO()
        im.convert("RGB").save(out, "JPEG", quality=85, optimize=True)
        return out.getvalue()
    if im.mode == "RGBA" and im.getchannel("A").getextrema() == (255, 255):
        im = im.convert("RGB")
    return png_bytes(im)


_worker_builders = {}


def _start_worker(scale):
    _worker_builders.update(picture_builders(scale))


def _draw(job):
    name, scale = job
    return picture_bytes(name, _worker_builders[name](), scale)


def draw_pictures(names, scale, jobs):
    """(name, file bytes) of the pictures at `scale`, drawn by fresh processes, each of which
    imports the builders at that scale."""
    if not names:
        return []
    context = multiprocessing.get_context("spawn")
    with context.Pool(min(jobs, len(names)), initializer=_start_worker, initargs=(scale,)) as pool:
        return list(zip(names, pool.imap(_draw, [(n, scale) for n in names])))


def _build_sound(job):
    name, work = job
    try:
        return sounds.builders()[name](work)
    except SystemExit as fault:
        # A worker that exits leaves the pool waiting for it: the fault goes back as an error.
        raise RuntimeError(str(fault)) from None


def build_sounds(names, work, jobs):
    """(name, file bytes) of the sounds, built by that many processes at once; each sound is
    built alone, so the bytes do not depend on the number of processes."""
    if not names:
        return []
    context = multiprocessing.get_context("spawn")
    with context.Pool(min(jobs, len(names))) as pool:
        try:
            return list(zip(names, pool.imap(_build_sound, [(n, work) for n in names])))
        except RuntimeError as fault:
            raise SystemExit(str(fault)) from None


def remove_others(folder, keep):
    """Removes what the folder holds besides the names in keep."""
    for name in os.listdir(folder):
        if name in keep:
            continue
        path = os.path.join(folder, name)
        if os.path.isdir(path):
            shutil.rmtree(path)
        else:
            os.remove(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    ap.add_argument("--only", help="build only the files matching this pattern (no clean-up)")
    ap.add_argument("--game", help="the built game that plays the layout check (default: the release build)")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1),
                    help="processes drawing pictures at once (default: the cores, at most 8)")
    args = ap.parse_args()
    if args.jobs < 1:
        ap.error("--jobs must be 1 or more")

    game = layout_check.find_game(args.game)
    manifest = read_manifest()
    faults = pack_faults(manifest)
    if faults:
        raise SystemExit("the builders do not make the files of manifest.txt:\n  " + "\n  ".join(faults))
    table = builders()

    out = os.path.abspath(args.out)
    doubles = os.path.join(out, DOUBLES)
    os.makedirs(doubles, exist_ok=True)
    names = [n for n in manifest if not args.only or fnmatch.fnmatchcase(n, args.only)]
    pictures = [n for n in names if table[n][0] == "picture"]
    written = []
    for scale, folder in ((1, out), (2, doubles)):
        for name, data in draw_pictures(pictures, scale, args.jobs):
            written.append(os.path.join(folder, name))
            with open(written[-1], "wb") as f:
                f.write(data)
    with tempfile.TemporaryDirectory() as work:
        sounds_built = dict(build_sounds([n for n in names if table[n][0] == "sound"], work, args.jobs))
        for name in names:
            kind, build = table[name]
            if kind == "picture":
                continue
            data = sounds_built[name] if kind == "sound" else build()
            written.append(os.path.join(out, name))
            os.makedirs(os.path.dirname(written[-1]), exist_ok=True)
            with open(written[-1], "wb") as f:
                f.write(data)
    if not args.only:
        remove_others(out, {n.split("/")[0] for n in manifest} | KEPT | {DOUBLES})
        for folder in {os.path.dirname(n) for n in manifest if "/" in n}:
            remove_others(os.path.join(out, folder), {os.path.basename(n) for n in manifest
                                                      if os.path.dirname(n) == folder})
        remove_others(doubles, {n for n in manifest if table[n][0] == "picture"})
    total = sum(os.path.getsize(path) for path in written)
    print("%d files, %.2f MB, of them %d pictures at twice the size" % (len(written), total / 1e6, len(pictures)))
    if all(os.path.exists(os.path.join(out, n)) for n in manifest):
        layout_check.check_all(out, game)
        print("all layouts fit")
    else:
        print("layouts not checked: %s does not hold the whole pack" % out)


if __name__ == "__main__":
    main()

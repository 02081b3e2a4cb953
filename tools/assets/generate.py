#!/usr/bin/python3
"""Builds the bundled asset pack: pictures, sounds, fonts and particle descriptions.

    tools/assets/setup.sh              # once: the Debian packages this needs
    tools/assets/generate.py           # writes assets/
    tools/assets/generate.py --out DIR --only 'level1_*'
    tools/assets/generate.py --game build/dev/orvikit

The layouts are checked on the built game (layout_check.py), played headless on the pack just
written: the generator needs a built game, build/release/orvikit unless --game or $ORVIKIT_GAME
names another, and stops at once when there is none.

The pack holds exactly the files of manifest.txt (the names the game uses) and
LICENSES.md, which is kept by hand. The output depends only on the inputs and on the
versions of the tools (Pillow, the fonts, the emoji pictures of the pinned npm package,
librsvg, festival and its voice, sox, lame): two runs give the same bytes. Every sound is
checked after encoding against the loudness bounds of sounds.py, for an end that dies away
and for the frame count in its Info frame; one that fails stops the build.
"""

import argparse
import fnmatch
import io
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
import particles  # noqa: E402
import pics_memory  # noqa: E402
import pics_menus  # noqa: E402
import pics_numbers  # noqa: E402
import pics_spelling  # noqa: E402
import pics_tracing  # noqa: E402
import sizes  # noqa: E402
import sounds  # noqa: E402

KEPT = {"LICENSES.md"}  # files of assets/ that the generator leaves alone


def read_manifest():
    with open(os.path.join(HERE, "manifest.txt"), encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip()]


def builders():
    table = {}
    pictures = [m.builders() for m in (pics_menus, pics_numbers, pics_spelling, pics_memory, pics_tracing)]
    for group in pictures + [particles.pictures()]:
        for name, build in group.items():
            assert name not in table, name
            table[name] = ("picture", build)
    for name, build in sounds.builders().items():
        table[name] = ("sound", build)
    for name, build in fonts.builders().items():
        table[name] = ("font", build)
    for name, build in particles.builders().items():
        table[name] = ("particles", build)
    return table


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


def picture_bytes(name, im):
    want = sizes.size(name)
    if im.size != want:
        raise SystemExit("%s: built %dx%d, the size table says %dx%d" % ((name,) + im.size + want))
    if name.endswith(".jpg"):
        out = io.BytesIO()
        im.convert("RGB").save(out, "JPEG", quality=85, optimize=True)
        return out.getvalue()
    if im.mode == "RGBA" and im.getchannel("A").getextrema() == (255, 255):
        im = im.convert("RGB")
    return png_bytes(im)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    ap.add_argument("--only", help="build only the files matching this pattern (no clean-up)")
    ap.add_argument("--game", help="the built game that plays the layout check (default: the release build)")
    args = ap.parse_args()

    game = layout_check.find_game(args.game)
    manifest = read_manifest()
    table = builders()
    missing = sorted(set(manifest) - set(table))
    extra = sorted(set(table) - set(manifest))
    if missing or extra:
        raise SystemExit("builders and manifest.txt differ: not built %s, not listed %s" % (missing, extra))

    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    names = [n for n in manifest if not args.only or fnmatch.fnmatchcase(n, args.only)]
    with tempfile.TemporaryDirectory() as work:
        for name in names:
            kind, build = table[name]
            if kind == "picture":
                data = picture_bytes(name, build())
            elif kind == "sound":
                data = build(work)
            else:
                data = build()
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
    if not args.only:
        for name in os.listdir(out):
            path = os.path.join(out, name)
            if name not in manifest and name not in KEPT:
                if os.path.isdir(path):
                    shutil.rmtree(path)
                else:
                    os.remove(path)
    total = sum(os.path.getsize(os.path.join(out, n)) for n in names)
    print("%d files, %.2f MB" % (len(names), total / 1e6))
    if all(os.path.exists(os.path.join(out, n)) for n in manifest):
        layout_check.check_all(out, game)
        print("all layouts fit")
    else:
        print("layouts not checked: %s does not hold the whole pack" % out)


if __name__ == "__main__":
    main()

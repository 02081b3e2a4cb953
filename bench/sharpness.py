#!/usr/bin/python3
"""How sharp the game is on a large screen: for each of a few screens, the headless game's `shot`
at 2048 x 1536 against its shot at 1024 x 768 enlarged twice (bilinear), by their edge energy,
the mean squared difference of neighbouring pixels in grey levels (right and lower neighbours).
A ratio of 1 is a frame that is only stretched; a frame drawn truly at twice the size, its
pictures and text made for that size, has much more.

    bench/sharpness.py [--game build/release/orvikit] [--assets DIR] [--keep DIR]

--keep saves the shots in DIR. Needs Python 3 with Pillow (python3-pil)."""
import argparse
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops, ImageStat

HERE = os.path.dirname(os.path.abspath(__file__))
LARGE = (2048, 1536)
SMALL = (1024, 768)

# The way from the title screen to each screen measured, as script lines, and the seconds to wait
# there (past the fade and any entry animation).
PLAY, MENU = "tap 546 256", "wait 1"
SCREENS = [
    ("title", []),
    ("activity menu", [PLAY]),
    ("spelling play area", [PLAY, MENU, "tap 311 241", MENU, "tap 519 547"]),
    ("memory board", [PLAY, MENU, "tap 311 554", MENU, "tap 501 301"]),
    ("letter page", [PLAY, MENU, "tap 713 555", MENU, "tap 268 492"]),
]


def shot(game, assets, size, steps, path):
    script = "\n".join(["wait 1"] + [s for step in steps for s in (step, "wait 1")] +
                       ["wait 2", "shot " + path, "quit", ""])
    command = [game, "--headless", "--size", "%dx%d" % size]
    if assets:
        command += ["--assets", assets]
    subprocess.run(command, input=script.encode(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    return Image.open(path).convert("L")


def edge_energy(grey):
    w, h = grey.size
    right = ImageChops.difference(grey.crop((1, 0, w, h)), grey.crop((0, 0, w - 1, h)))
    below = ImageChops.difference(grey.crop((0, 1, w, h)), grey.crop((0, 0, w, h - 1)))
    squares = ImageStat.Stat(right).sum2[0] + ImageStat.Stat(below).sum2[0]
    return squares / ((w - 1) * h + w * (h - 1))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(HERE, "..", "build", "release", "orvikit"))
    ap.add_argument("--assets", help="the pack to play (default: the game's own)")
    ap.add_argument("--keep", help="a folder to keep the shots in")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit("no game at %s: build it first, or name it with --game" % args.game)
    with tempfile.TemporaryDirectory() as work:
        folder = args.keep or work
        os.makedirs(folder, exist_ok=True)
        print(f"{'screen':<20}{'2048x1536':>11}{'enlarged':>11}{'ratio':>8}")
        for name, steps in SCREENS:
            base = os.path.join(folder, name.replace(" ", "-"))
            large = shot(args.game, args.assets, LARGE, steps, base + "-2048.png")
            small = shot(args.game, args.assets, SMALL, steps, base + "-1024.png")
            enlarged = small.resize(LARGE, Image.BILINEAR)
            a, b = edge_energy(large), edge_energy(enlarged)
            print(f"{name:<20}{a:>11.1f}{b:>11.1f}{a / b:>8.2f}")


if __name__ == "__main__":
    main()

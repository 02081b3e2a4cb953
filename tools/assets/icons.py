#!/usr/bin/python3
"""Draws the desktop icons of the game from pictures of the asset pack.

    tools/assets/icons.py                 # writes packaging/icons/ and platform/web/icons/
    tools/assets/icons.py --out DIR       # writes DIR/hicolor/NxN/apps/ICON.png
    tools/assets/icons.py --web DIR       # writes DIR/orvikit-N.png

The icon is the bear of the memory cards on a rounded square of the title screen's sky and
hills. The web page's icons are the same: 192 and 512 pixels for its manifest, and a square one
of 180 pixels without the rounding for Apple's home screen, which rounds it itself, and a
maskable one of 512 pixels, square, the bear smaller so that it stays whole inside the circle
that a launcher may cut out of it. Only Pillow is needed (tools/assets/setup.sh); the output depends only on the pack and
the Pillow version.
"""

import argparse
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")

ICON = "com.pebblyn.Orvikit"
SIZES = (16, 24, 32, 48, 64, 128, 256)
WEB_SIZES = (192, 512)
APPLE_SIZE = 180
MASTER = 1024            # drawn at this size, then reduced to each size
SCENE_BOX = (360, 408, 720, 768)  # sky, hills and grass of the title background, free of emoji
FACE_SHARE = 0.74        # the bear's width over the icon's
# A maskable icon's safe zone is the middle circle of 80 % of its side: the bear's face fits it.
MASKABLE_SIZE = 512
MASKABLE_FACE_SHARE = 0.56


def rounded_mask(size, radius):
    mask = Image.new("L", (size, size), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, size - 1, size - 1), radius, fill=255)
    return mask


def bear_face(pack):
    """The bear of the memory cards without its white card: the white reached from the
    card's edge becomes transparent, then the picture is cropped to the face."""
    card = Image.open(os.path.join(pack, "Bear.png")).convert("RGBA")
    w, h = card.size
    key = (255, 0, 255, 255)
    rgb = card.convert("RGB")
    for seed in ((w // 2, h - 16), (12, h // 2), (w - 12, h // 2), (w // 2, 12)):
        if rgb.getpixel(seed)[0] > 200:
            ImageDraw.floodfill(rgb, seed, key[:3], thresh=60)
    alpha = Image.new("L", card.size, 0)
    apx, rpx, cpx = alpha.load(), rgb.load(), card.load()
    for y in range(h):
        for x in range(w):
            if rpx[x, y] != key[:3] and cpx[x, y][3] > 0:
                apx[x, y] = cpx[x, y][3]
    card.putalpha(alpha)
    # The flood stops at the card's grey shadow; keep only the face's own colours.
    box = Image.eval(alpha, lambda a: 255 if a > 0 else 0).getbbox()
    face = card.crop(box)
    return crop_to_face(face)


def crop_to_face(face):
    """Drops what is left of the card's rim: rows and columns with no brown of the fur."""
    px = face.load()
    w, h = face.size

    def fur(x, y):
        r, g, b, a = px[x, y]
        return a > 0 and r < 200 and r > g and g >= b

    cols = [x for x in range(w) if any(fur(x, y) for y in range(h))]
    rows = [y for y in range(h) if any(fur(x, y) for x in range(w))]
    face = face.crop((cols[0], rows[0], cols[-1] + 1, rows[-1] + 1))
    # Pixels outside the fur's outline that are still opaque (rim, shadow) go transparent.
    mask = Image.new("L", face.size, 0)
    fpx, mpx = face.load(), mask.load()
    for y in range(face.size[1]):
        inside = [x for x in range(face.size[0]) if fur(x + cols[0], y + rows[0])]
        if inside:
            for x in range(inside[0], inside[-1] + 1):
                mpx[x, y] = fpx[x, y][3]
    face.putalpha(mask)
    return face


def master(pack, rounded=True, face_share=FACE_SHARE):
    bg = Image.open(os.path.join(pack, "Main_ms_bg.png")).convert("RGBA")
    scene = bg.crop(SCENE_BOX).resize((MASTER, MASTER), Image.LANCZOS)
    icon = Image.new("RGBA", (MASTER, MASTER), (0, 0, 0, 0))
    icon.paste(scene, (0, 0), rounded_mask(MASTER, MASTER // 5) if rounded else None)
    face = bear_face(pack)
    fw = int(MASTER * face_share)
    fh = round(face.size[1] * fw / face.size[0])
    face = face.resize((fw, fh), Image.LANCZOS)
    icon.alpha_composite(face, ((MASTER - fw) // 2, (MASTER - fh) // 2))
    return icon


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--pack", default=os.path.join(ROOT, "assets"), help="the asset pack to draw from")
    ap.add_argument("--out", default=os.path.join(ROOT, "packaging", "icons"))
    ap.add_argument("--web", default=os.path.join(ROOT, "platform", "web", "icons"))
    args = ap.parse_args()
    big = master(args.pack)
    for n in SIZES:
        folder = os.path.join(args.out, "hicolor", "%dx%d" % (n, n), "apps")
        os.makedirs(folder, exist_ok=True)
        big.resize((n, n), Image.LANCZOS).save(os.path.join(folder, ICON + ".png"), optimize=True)
    os.makedirs(args.web, exist_ok=True)
    for n in WEB_SIZES:
        big.resize((n, n), Image.LANCZOS).save(os.path.join(args.web, "orvikit-%d.png" % n), optimize=True)
    square = master(args.pack, rounded=False).convert("RGB")
    square.resize((APPLE_SIZE, APPLE_SIZE), Image.LANCZOS).save(
        os.path.join(args.web, "orvikit-%d.png" % APPLE_SIZE), optimize=True)
    maskable = master(args.pack, rounded=False, face_share=MASKABLE_FACE_SHARE).convert("RGB")
    maskable.resize((MASKABLE_SIZE, MASKABLE_SIZE), Image.LANCZOS).save(
        os.path.join(args.web, "orvikit-maskable-%d.png" % MASKABLE_SIZE), optimize=True)


if __name__ == "__main__":
    main()

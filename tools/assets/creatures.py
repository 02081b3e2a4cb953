"""Pictures that no single emoji shows, drawn over emoji: the narwhal, the queen bee, the
toucan and a bowl of puree. The coordinates are emoji pixels of the emoji they start
from; each picture is drawn at the scale it is shown at."""

import functools

from PIL import Image, ImageDraw

import paint


class Sheet:
    """An emoji drawn at u image pixels per emoji pixel on a canvas with room added (left,
    top, right, bottom, in emoji pixels); at() maps emoji points into it."""

    def __init__(self, seq, u, pad=(0, 0, 0, 0)):
        w, h = paint.emoji_size(seq)
        l, t, r, b = pad
        self.u, self.l, self.t = u, l, t
        self.im = Image.new("RGBA", (round((w + l + r) * u), round((h + t + b) * u)))
        self.im.alpha_composite(paint.emoji(seq, u), (round(l * u), round(t * u)))

    def at(self, x, y):
        return ((x + self.l) * self.u, (y + self.t) * self.u)


def narwhal(u):
    s = Sheet("1F40B", u, pad=(46, 16, 0, 0))
    d, at = ImageDraw.Draw(s.im), s.at
    base_top, base_low = at(6, 42), at(8, 51)
    tip = at(-44, 30)
    d.polygon([base_top, tip, base_low], fill=(244, 234, 206, 255))
    d.line([base_top, tip, base_low], fill=(170, 150, 110, 255), width=round(u), joint="curve")
    # A spiral groove: short dark strokes across the tusk.
    for k in range(1, 8):
        t = k / 8.5
        x = base_top[0] + (tip[0] - base_top[0]) * t
        y = base_top[1] + (tip[1] - base_top[1]) * t
        half = (1 - t) * 3.2 * u
        d.line([(x - 1.5 * u, y - half), (x + 1.5 * u, y + half + 2 * u)], fill=(196, 180, 140, 255),
               width=round(u))
    return s.im


def queen_bee(u):
    s = Sheet("1F41D", u, pad=(0, 22, 0, 0))
    cw, ch = paint.emoji_size("1F451")
    crown = paint.emoji("1F451", 44 * u / cw)
    s.im.alpha_composite(crown, (round(12 * u), round(9 * u)))
    return s.im


def toucan(u):
    s = Sheet("1F426+200D+2B1B", u, pad=(52, 4, 0, 0))
    im, at = s.im, s.at
    d = ImageDraw.Draw(im)
    # A yellow bib on the breast, inside the bird's outline.
    bib = Image.new("L", im.size)
    ImageDraw.Draw(bib).ellipse([*at(9, 28), *at(38, 62)], fill=255)
    bird = im.getchannel("A")
    bib = Image.composite(bib, Image.new("L", im.size), bird.point(lambda a: 255 if a > 200 else 0))
    im.paste(Image.new("RGBA", im.size, (255, 214, 60, 255)), (0, 0), bib)
    # Blue skin round the eye.
    ex, ey = at(26.7, 22.7)
    d.ellipse([ex - 7 * u, ey - 7 * u, ex + 7 * u, ey + 7 * u], fill=(90, 170, 240, 255))
    d.ellipse([ex - 3.2 * u, ey - 3.2 * u, ex + 3.2 * u, ey + 3.2 * u], fill=(20, 20, 24, 255))
    # The great beak: orange, yellow along the top, black at the tip.
    top = [at(16, 14), at(-10, 12), at(-38, 20), at(-50, 32)]
    low = [at(-50, 32), at(-30, 34), at(-6, 36), at(14, 36)]
    d.polygon(top + low, fill=(255, 140, 30, 255))
    d.polygon([at(16, 14), at(-10, 12), at(-38, 20), at(-36, 24), at(-10, 19), at(14, 21)],
              fill=(255, 210, 50, 255))
    d.polygon([at(-38, 20), at(-50, 32), at(-40, 33), at(-34, 26)], fill=(30, 30, 30, 255))
    d.line([at(-46, 31), at(-8, 30), at(14, 30)], fill=(200, 90, 20, 255), width=round(u))
    return im


def puree(u):
    s = Sheet("1F963", u)
    im, at = s.im, s.at
    px = im.load()
    w, h = im.size
    spoon = Image.new("L", im.size)
    sp = spoon.load()
    inside = Image.new("L", im.size)
    ins = inside.load()
    for y in range(h):
        for x in range(w):
            r, g, b, a = px[x, y]
            if a > 40 and abs(r - b) < 50 and abs(r - g) < 50:
                sp[x, y] = a            # the grey spoon
            elif a > 200 and b > 180 and r < 80 and y < 52 * u:
                ins[x, y] = 255         # the dark inside of the bowl
    d = ImageDraw.Draw(im)
    im.paste(Image.new("RGBA", im.size, (250, 150, 40, 255)), (0, 0), inside)
    d.ellipse([*at(26, 20), *at(92, 44)], fill=(252, 160, 52, 255))
    d.ellipse([*at(40, 22), *at(76, 36)], fill=(255, 186, 86, 255))
    d.arc([*at(44, 24), *at(70, 34)], 190, 330, fill=(255, 224, 150, 255), width=round(2 * u))
    im.paste(paint.emoji("1F963", u), (0, 0), spoon)
    return im


DRAWN = {"narwhal": narwhal, "queen_bee": queen_bee, "toucan": toucan, "puree": puree}


def _drawn(key, k):
    """The whole sheet of a drawn picture at k image pixels per emoji pixel, drawn at the
    supersampling scale and reduced."""
    big = DRAWN[key](k * paint.SUPERSAMPLE)
    return big.resize((round(big.width / paint.SUPERSAMPLE), round(big.height / paint.SUPERSAMPLE)), Image.BOX)


@functools.lru_cache(maxsize=None)
def _box(key):
    """The visible part of a drawn picture's sheet, in emoji pixels."""
    return _drawn(key, 1.0).getbbox()


def size(key):
    """Width and height of a picture (an emoji or a drawn one) in emoji pixels."""
    if key not in DRAWN:
        return paint.emoji_size(key)
    x0, y0, x1, y1 = _box(key)
    return x1 - x0, y1 - y0


@functools.lru_cache(maxsize=64)
def _picture(key, k):
    x0, y0, x1, y1 = _box(key)
    sheet = _drawn(key, k)
    left, top = round(x0 * k), round(y0 * k)
    return sheet.crop((left, top, left + max(1, round((x1 - x0) * k)), top + max(1, round((y1 - y0) * k))))


def picture(key, k=1.0):
    """An emoji, or one of the drawn pictures above, its visible part only, at k image
    pixels per emoji pixel."""
    if key not in DRAWN:
        return paint.emoji(key, k)
    return _picture(key, round(k, 4)).copy()


def paste(c, key, cx, cy, w, h):
    """Draws a picture on a canvas, fitted to w x h and centred on (cx, cy)."""
    c.drawing(lambda k: picture(key, k), size(key), cx, cy, w, h)

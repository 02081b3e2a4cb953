"""Pictures that no single emoji shows, drawn over emoji at the emoji bitmap size: the
narwhal, the queen bee, the toucan and a bowl of puree. The coordinates are those of the
cropped emoji bitmaps they start from."""

from PIL import Image, ImageDraw

import paint

K = 4  # these are drawn at four times the emoji size, then reduced


def _big(seq, pad=(0, 0, 0, 0)):
    """An emoji enlarged K times on a canvas with room added (left, top, right, bottom,
    in emoji pixels); returns the canvas and a function mapping emoji points into it."""
    em = paint.emoji(seq)
    l, t, r, b = pad
    im = Image.new("RGBA", ((em.width + l + r) * K, (em.height + t + b) * K))
    im.alpha_composite(em.resize((em.width * K, em.height * K), Image.LANCZOS), (l * K, t * K))

    def at(x, y):
        return ((x + l) * K, (y + t) * K)
    return im, at


def _done(im):
    small = im.resize((im.width // K, im.height // K), Image.LANCZOS)
    return small.crop(small.getbbox())


def narwhal():
    im, at = _big("1F40B", pad=(46, 16, 0, 0))
    d = ImageDraw.Draw(im)
    base_top, base_low = at(6, 42), at(8, 51)
    tip = at(-44, 30)
    d.polygon([base_top, tip, base_low], fill=(244, 234, 206, 255))
    d.line([base_top, tip, base_low], fill=(170, 150, 110, 255), width=K, joint="curve")
    # A spiral groove: short dark strokes across the tusk.
    for k in range(1, 8):
        t = k / 8.5
        x = base_top[0] + (tip[0] - base_top[0]) * t
        y = base_top[1] + (tip[1] - base_top[1]) * t
        half = (1 - t) * 3.2 * K
        d.line([(x - 1.5 * K, y - half), (x + 1.5 * K, y + half + 2 * K)], fill=(196, 180, 140, 255),
               width=K)
    return _done(im)


def queen_bee():
    im, _ = _big("1F41D", pad=(0, 22, 0, 0))
    crown = paint.emoji("1F451")
    crown = crown.resize((44 * K, round(44 * K * crown.height / crown.width)), Image.LANCZOS)
    im.alpha_composite(crown, (12 * K, 9 * K))
    return _done(im)


def toucan():
    im, at = _big("1F426+200D+2B1B", pad=(52, 4, 0, 0))
    d = ImageDraw.Draw(im)
    # A yellow bib on the breast, inside the bird's outline.
    bib = Image.new("L", im.size)
    ImageDraw.Draw(bib).ellipse([*at(9, 28), *at(38, 62)], fill=255)
    bird = im.getchannel("A")
    bib = Image.composite(bib, Image.new("L", im.size), bird.point(lambda a: 255 if a > 200 else 0))
    im.paste(Image.new("RGBA", im.size, (255, 214, 60, 255)), (0, 0), bib)
    # Blue skin round the eye.
    ex, ey = at(26.7, 22.7)
    d.ellipse([ex - 7 * K, ey - 7 * K, ex + 7 * K, ey + 7 * K], fill=(90, 170, 240, 255))
    d.ellipse([ex - 3.2 * K, ey - 3.2 * K, ex + 3.2 * K, ey + 3.2 * K], fill=(20, 20, 24, 255))
    # The great beak: orange, yellow along the top, black at the tip.
    top = [at(16, 14), at(-10, 12), at(-38, 20), at(-50, 32)]
    low = [at(-50, 32), at(-30, 34), at(-6, 36), at(14, 36)]
    d.polygon(top + low, fill=(255, 140, 30, 255))
    d.polygon([at(16, 14), at(-10, 12), at(-38, 20), at(-36, 24), at(-10, 19), at(14, 21)],
              fill=(255, 210, 50, 255))
    d.polygon([at(-38, 20), at(-50, 32), at(-40, 33), at(-34, 26)], fill=(30, 30, 30, 255))
    d.line([at(-46, 31), at(-8, 30), at(14, 30)], fill=(200, 90, 20, 255), width=K)
    return _done(im)


def puree():
    im, at = _big("1F963")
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
            elif a > 200 and b > 180 and r < 80 and y < 52 * K:
                ins[x, y] = 255         # the dark inside of the bowl
    d = ImageDraw.Draw(im)
    im.paste(Image.new("RGBA", im.size, (250, 150, 40, 255)), (0, 0), inside)
    d.ellipse([*at(26, 20), *at(92, 44)], fill=(252, 160, 52, 255))
    d.ellipse([*at(40, 22), *at(76, 36)], fill=(255, 186, 86, 255))
    d.arc([*at(44, 24), *at(70, 34)], 190, 330, fill=(255, 224, 150, 255), width=2 * K)
    im.paste(paint.emoji("1F963").resize((w, h), Image.LANCZOS), (0, 0), spoon)
    return _done(im)


DRAWN = {"narwhal": narwhal, "queen_bee": queen_bee, "toucan": toucan, "puree": puree}

_cache = {}


def picture(key):
    """An emoji, or one of the drawn pictures above, cropped to its visible pixels."""
    if key not in DRAWN:
        return paint.emoji(key)
    if key not in _cache:
        _cache[key] = DRAWN[key]()
    return _cache[key].copy()

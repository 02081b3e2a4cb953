"""Drawing helpers shared by the picture builders.

Shapes are drawn on a canvas four times the final size and reduced at the end by
averaging, which gives smooth edges without depending on the anti-aliasing of single primitives.
Coordinates given to a Canvas are in design pixels (a picture's pixels in the pack), top-left
origin, y down (the image convention; the game's y-up design grid only matters in the size
checks).

The same builders draw the pack's twins at twice the size: set_scale(2), before the builder
modules are imported, makes every canvas and its result twice as large in pixels, with the
coordinates and sizes the builders give unchanged. Whatever is worked out from measuring (the
font size that fits, the centre of a text's ink) is measured at the design size, so the twin
shows exactly what its picture shows.

Emoji come from the Noto emoji pictures as SVG (the npm package that setup.sh installs)
and are rasterised by librsvg at the size they end up on the canvas, so no picture is ever
enlarged from a bitmap. An emoji's own coordinates ("emoji pixels") are SVG units counted
from the corner of its visible part, the box that holds its ink at 128 pixels.
"""

import functools
import io
import json
import math
import os
import subprocess

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SUPERSAMPLE = 4   # canvas pixels per pixel of the result
SCALE = 1         # pixels of the result per design pixel: 1 for the pack, 2 for its twins
SS = SUPERSAMPLE  # canvas pixels per design pixel


def set_scale(scale):
    """Draws every picture from now on at `scale` pixels per design pixel. Modules that take
    SS by name must be imported after this."""
    global SCALE, SS
    SCALE, SS = scale, SUPERSAMPLE * scale


def px(v):
    """A length in design pixels as whole pixels of the result."""
    return round(v * SCALE)

HERE = os.path.dirname(os.path.abspath(__file__))
EMOJI_SVG = os.path.join(HERE, "node_modules", "@iconify-json", "noto")
FONT_DIRS = "/usr/share/fonts"
READER_BOLD = FONT_DIRS + "/truetype/andika/Andika-Bold.ttf"
MARKER_BOLD = FONT_DIRS + "/opentype/comic-neue/ComicNeue-Bold.otf"
SANS = FONT_DIRS + "/truetype/dejavu/DejaVuSans.ttf"

INK = (40, 52, 92, 255)      # dark blue for text and outlines
WHITE = (255, 255, 255, 255)


def require(path):
    if not os.path.exists(path):
        raise SystemExit("missing %s: run tools/assets/setup.sh" % path)
    return path


_fonts = {}


def font(path, px):
    key = (path, px)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(require(path), px, layout_engine=ImageFont.Layout.RAQM)
    return _fonts[key]


@functools.lru_cache(maxsize=None)
def _emoji_set():
    """The icon set's pictures and its table from code points to picture names."""
    path = require(os.path.join(EMOJI_SVG, "icons.json"))
    with open(path, encoding="utf-8") as f:
        icons = json.load(f)
    with open(os.path.join(EMOJI_SVG, "chars.json"), encoding="utf-8") as f:
        chars = json.load(f)
    return icons, chars


@functools.lru_cache(maxsize=None)
def emoji_svg(seq):
    """(SVG body, view box) of the emoji with this code point sequence ("1F42E",
    "1F426+200D+2B1B"); variation selectors may be left out."""
    icons, chars = _emoji_set()
    parts = [p.lower() for p in seq.split("+")]
    for key in ("-".join(parts), "-".join(p for p in parts if p != "fe0f")):
        if key in chars:
            break
    else:
        raise SystemExit("the emoji pictures have none for %s" % seq)
    name = chars[key]
    while name in icons.get("aliases", {}) and name not in icons["icons"]:
        name = icons["aliases"][name]["parent"]
    icon = icons["icons"][name]
    box = (icon.get("left", 0), icon.get("top", 0), icon.get("width", icons.get("width", 16)),
           icon.get("height", icons.get("height", 16)))
    return icon["body"], box


def rasterise(body, view, w, h):
    """An SVG body drawn by librsvg with the view box (x, y, w, h) filling w x h pixels."""
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d" viewBox="%r %r %r %r" preserveAspectRatio="none">%s</svg>'
           % ((w, h) + tuple(view) + (body,)))
    png = subprocess.run(["rsvg-convert", "--format", "png"], input=svg.encode("utf-8"),
                         stdout=subprocess.PIPE, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


@functools.lru_cache(maxsize=None)
def emoji_box(seq):
    """The visible part of an emoji in SVG units of its view box: (x, y, w, h), whole units."""
    body, (vx, vy, vw, vh) = emoji_svg(seq)
    px = 128
    box = rasterise(body, (vx, vy, vw, vh), px, round(px * vh / vw)).getbbox()
    if box is None:
        raise SystemExit("the emoji picture for %s is empty" % seq)
    k = vw / px
    x0, y0, x1, y1 = box
    return (vx + x0 * k, vy + y0 * k, (x1 - x0) * k, (y1 - y0) * k)


def emoji_size(seq):
    """Width and height of an emoji in emoji pixels."""
    _, _, w, h = emoji_box(seq)
    return w, h


@functools.lru_cache(maxsize=256)
def _emoji(seq, k):
    body, _ = emoji_svg(seq)
    x, y, w, h = emoji_box(seq)
    return rasterise(body, (x, y, w, h), max(1, round(w * k)), max(1, round(h * k)))


def emoji(seq, k=1.0):
    """One emoji, its visible part only, drawn at k image pixels per emoji pixel."""
    return _emoji(seq, round(k, 4)).copy()


def mix(a, b, t):
    """Colour between a and b (t = 0 gives a)."""
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def darker(c, k=0.75):
    return tuple(round(v * k) for v in c[:3]) + tuple(c[3:])


def lighter(c, k=0.5):
    return mix(c, WHITE[: len(c)], k)


class Canvas:
    """An RGBA drawing surface. Pillow's drawing replaces pixels rather than blending
    them, so a shape with any see-through colour is drawn on a scratch tile the size of
    its box and laid over the picture."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.im = Image.new("RGBA", (w * SS, h * SS), fill)
        self.d = ImageDraw.Draw(self.im)

    @staticmethod
    def s(v):
        return round(v * SS)

    def _draw(self, box, colours, fn):
        """Runs fn(draw, dx, dy) straight on the picture, or on a scratch tile covering
        box (supersampled pixels) when a colour is see-through; dx, dy shift the
        coordinates onto the tile."""
        if all(c is None or len(c) < 4 or c[3] == 255 for c in colours):
            fn(self.d, 0, 0)
            return
        x0, y0 = max(0, int(box[0]) - 2), max(0, int(box[1]) - 2)
        x1, y1 = min(self.im.width, int(box[2]) + 3), min(self.im.height, int(box[3]) + 3)
        if x1 <= x0 or y1 <= y0:
            return
        tile = Image.new("RGBA", (x1 - x0, y1 - y0))
        fn(ImageDraw.Draw(tile), -x0, -y0)
        self.im.alpha_composite(tile, (x0, y0))

    def _pts(self, pts):
        return [(self.s(x), self.s(y)) for x, y in pts]

    @staticmethod
    def _bounds(pts, grow=0):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return (min(xs) - grow, min(ys) - grow, max(xs) + grow, max(ys) + grow)

    @staticmethod
    def _shift(pts, dx, dy):
        return [(x + dx, y + dy) for x, y in pts]

    def _boxed(self, method, box, fill, outline, width, **kw):
        b = [self.s(v) for v in box]
        p = [(b[0], b[1]), (b[2], b[3])]

        def fn(d, dx, dy):
            getattr(d, method)(self._shift(p, dx, dy), fill=fill, outline=outline,
                               width=self.s(width), **kw)
        self._draw(self._bounds(p), (fill, outline), fn)

    def rect(self, box, fill):
        self._boxed("rectangle", box, fill, None, 0)

    def rrect(self, box, r, fill=None, outline=None, width=0):
        self._boxed("rounded_rectangle", box, fill, outline, width, radius=self.s(r))

    def ellipse(self, box, fill=None, outline=None, width=0):
        self._boxed("ellipse", box, fill, outline, width)

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def polygon(self, pts, fill=None, outline=None, width=0):
        p = self._pts(pts)

        def fn(d, dx, dy):
            q = self._shift(p, dx, dy)
            d.polygon(q, fill=fill)
            if outline and width:
                d.line(q + [q[0]], fill=outline, width=self.s(width), joint="curve")
        self._draw(self._bounds(p, self.s(width)), (fill, outline), fn)

    def line(self, pts, fill, width, round_ends=True):
        p = self._pts(pts)
        r = self.s(width) / 2

        def fn(d, dx, dy):
            q = self._shift(p, dx, dy)
            d.line(q, fill=fill, width=self.s(width), joint="curve")
            if round_ends:
                for x, y in (q[0], q[-1]):
                    d.ellipse((x - r, y - r, x + r, y + r), fill=fill)
        self._draw(self._bounds(p, r + 1), (fill,), fn)

    def arc(self, box, start, end, fill, width):
        b = [self.s(v) for v in box]
        p = [(b[0], b[1]), (b[2], b[3])]

        def fn(d, dx, dy):
            d.arc(self._shift(p, dx, dy), start, end, fill=fill, width=self.s(width))
        self._draw(self._bounds(p), (fill,), fn)

    def chord(self, box, start, end, fill):
        b = [self.s(v) for v in box]
        p = [(b[0], b[1]), (b[2], b[3])]

        def fn(d, dx, dy):
            d.chord(self._shift(p, dx, dy), start, end, fill=fill)
        self._draw(self._bounds(p), (fill,), fn)

    def text(self, xy, txt, path, px, fill=INK, stroke=0, stroke_fill=WHITE, anchor="mm"):
        """Text centred (by default) on xy; the stroke is drawn outside the letters."""
        f = font(path, self.s(px))
        at = (self.s(xy[0]), self.s(xy[1]))
        sw = self.s(stroke)
        l, t, r, b = f.getbbox(txt, anchor=anchor, stroke_width=sw)

        def fn(d, dx, dy):
            d.text((at[0] + dx, at[1] + dy), txt, font=f, fill=fill, anchor=anchor,
                   stroke_width=sw, stroke_fill=stroke_fill)
        self._draw((at[0] + l, at[1] + t, at[0] + r, at[1] + b), (fill, stroke_fill if sw else None), fn)

    def text_fit(self, xy, txt, path, px, max_w, **kw):
        """Like text, with the size reduced until the text is at most max_w wide."""
        while px > 8 and font(path, round(px * SUPERSAMPLE)).getlength(txt) > round(max_w * SUPERSAMPLE):
            px -= 1
        self.text(xy, txt, path, px, **kw)
        return px

    def put(self, im, x, y):
        """Lays an image over the picture with its corner at (x, y) in supersampled pixels;
        the parts outside are cut off."""
        l, t = max(0, -x), max(0, -y)
        r, b = min(im.width, self.im.width - x), min(im.height, self.im.height - y)
        if r > l and b > t:
            self.im.alpha_composite(im.crop((l, t, r, b)), (x + l, y + t))

    def drawing(self, draw, size, cx, cy, w, h):
        """Pastes a picture drawn at the scale it is shown at: draw(k) gives the picture at k
        image pixels per unit of its size (w, h in units), fitted to w x h design pixels and
        centred on (cx, cy)."""
        k = min(w / size[0], h / size[1]) * SS
        im = draw(k)
        self.put(im, round(cx * SS - im.width / 2), round(cy * SS - im.height / 2))

    def emoji(self, seq, cx, cy, w, h=None):
        self.drawing(lambda k: emoji(seq, k), emoji_size(seq), cx, cy, w, w if h is None else h)

    def shadow(self, blur=6, offset=(0, 5), alpha=90):
        """Adds a soft shadow under everything drawn so far."""
        a = self.im.getchannel("A")
        sh = Image.new("RGBA", self.im.size, (20, 30, 60, 0))
        sh.putalpha(a.point(lambda v: v * alpha // 255).filter(ImageFilter.GaussianBlur(blur * SS)))
        moved = Image.new("RGBA", self.im.size)
        moved.alpha_composite(sh, (self.s(offset[0]), self.s(offset[1])))
        moved.alpha_composite(self.im)
        self.im = moved
        self.d = ImageDraw.Draw(self.im)

    def layer(self, other):
        """Draws another canvas of the same size over this one."""
        self.im.alpha_composite(other.im)

    def result(self):
        # An area average: each final pixel is the share of it that the shapes cover. (A
        # sharper filter rings, leaving faint specks around every outline.)
        return self.im.reduce(SUPERSAMPLE)


def vertical_gradient(w, h, top, bottom):
    """An RGBA image shading from top to bottom colour."""
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        col.putpixel((0, y), mix(top, bottom, y / max(1, h - 1)))
    return col.resize((w, h), Image.NEAREST)


def dashed(mask, period, duty):
    """Keeps the parts of a band mask lying in diagonal stripes, which reads as a dashed
    line along any outline."""
    w, h = mask.size
    stripes = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(stripes)
    for k in range(-h, w + h, period):
        d.polygon([(k, 0), (k + period * duty, 0), (k + period * duty + h, h), (k + h, h)], fill=255)
    return ImageChops.multiply(mask, stripes)


def star(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def fit_px(txt, path, max_w, max_h, stroke=0):
    """The largest whole font size (design pixels) at which the text's ink, with its
    stroke, fits max_w x max_h."""
    def fits(px):
        l, t, r, b = font(path, px * SUPERSAMPLE).getbbox(txt, stroke_width=round(stroke * SUPERSAMPLE),
                                                          anchor="mm")
        return r - l <= max_w * SUPERSAMPLE and b - t <= max_h * SUPERSAMPLE

    lo, hi = 4, 1024  # fits(lo) holds for any sensible box
    while hi - lo > 1:
        mid = (lo + hi) // 2
        lo, hi = (mid, hi) if fits(mid) else (lo, mid)
    return lo


def ink_centre(txt, path, px, stroke=0):
    """Offset of the ink's centre from the anchor point of centred text (design pixels),
    so that digits of different shapes can be centred on their ink."""
    l, t, r, b = font(path, round(px * SUPERSAMPLE)).getbbox(txt, stroke_width=round(stroke * SUPERSAMPLE),
                                                             anchor="mm")
    return (l + r) / 2 / SUPERSAMPLE, (t + b) / 2 / SUPERSAMPLE

"""Buttons, boards, numerals and signs: the pieces several screens share.

Every builder returns an RGBA image of exactly the size the size table gives, since
that size is the touch area. Shadows and rims are drawn inside it.
"""

import math

from PIL import Image

import paint
from paint import INK, WHITE, Canvas, darker, lighter

# A rainbow for things that are counted or told apart by colour.
RAINBOW = [
    (235, 64, 52, 255), (247, 140, 30, 255), (230, 182, 0, 255), (67, 176, 71, 255),
    (0, 163, 173, 255), (33, 118, 222, 255), (98, 84, 214, 255), (156, 72, 199, 255),
    (226, 70, 150, 255), (120, 94, 70, 255),
]
GREEN = (76, 186, 84, 255)
ORANGE = (255, 152, 32, 255)
BLUE = (52, 140, 232, 255)
PURPLE = (148, 96, 220, 255)
PINK = (240, 96, 150, 255)
YELLOW = (255, 206, 58, 255)
CREAM = (255, 246, 222, 255)
WOOD = (196, 134, 74, 255)


def number_colour(n):
    return RAINBOW[(n - 1) % len(RAINBOW)] if n > 0 else RAINBOW[9]


# --- icons, drawn white on buttons -----------------------------------------------------

def icon_arrow(c, cx, cy, r, direction, fill=WHITE):
    """A bold arrow pointing left (-1) or right (+1)."""
    k = direction
    head = [(cx + k * r, cy), (cx + k * r * 0.05, cy - r * 0.8), (cx + k * r * 0.05, cy + r * 0.8)]
    c.polygon(head, fill=fill)
    c.rrect((min(cx - k * r * 0.85, cx + k * 0.2 * r), cy - r * 0.3,
             max(cx - k * r * 0.85, cx + k * 0.2 * r), cy + r * 0.3), r * 0.12, fill=fill)


def icon_back(c, cx, cy, r, fill=WHITE):
    """A U-turn arrow: the usual sign for going back."""
    t = r * 0.34
    ax = cx + r * 0.15  # centre of the turn
    c.arc((ax - r * 0.7, cy - r * 0.7, ax + r * 0.7, cy + r * 0.7), 270, 90, fill, t)
    # An arc's stroke lies inside its box, so the straight parts sit half a stroke inside.
    top, bottom = cy - r * 0.7 + t / 2, cy + r * 0.7 - t / 2
    c.rrect((cx - r * 0.6, bottom - t / 2, ax + 1, bottom + t / 2), t / 2, fill=fill)
    c.rect((cx - r * 0.3, top - t / 2, ax + 1, top + t / 2), fill=fill)
    c.polygon([(cx - r * 1.0, top), (cx - r * 0.3, top - r * 0.5), (cx - r * 0.3, top + r * 0.5)],
              fill=fill)


def icon_speaker(c, cx, cy, r, fill=WHITE):
    """A loudspeaker with two sound waves: the usual sign for "say it again"."""
    left = cx - r * 0.75
    c.rect((left, cy - r * 0.28, left + r * 0.4, cy + r * 0.28), fill=fill)
    c.polygon([(left + r * 0.3, cy - r * 0.28), (left + r * 0.8, cy - r * 0.7), (left + r * 0.8, cy + r * 0.7),
               (left + r * 0.3, cy + r * 0.28)], fill=fill)
    t = r * 0.16
    for reach in (0.45, 0.8):
        x = left + r * 0.8
        c.arc((x - r * reach, cy - r * reach, x + r * reach, cy + r * reach), 300, 60, fill, t)


def icon_play(c, cx, cy, r, fill=WHITE):
    c.polygon([(cx - r * 0.55, cy - r * 0.85), (cx + r * 0.95, cy), (cx - r * 0.55, cy + r * 0.85)],
              fill=fill)


def icon_gear(c, cx, cy, r, fill=WHITE, hole=None):
    for i in range(8):
        a = math.radians(i * 45)
        dx, dy = math.cos(a), math.sin(a)
        px, py = -dy, dx
        t = r * 0.2
        pts = [(cx + dx * r * 0.6 + px * t, cy + dy * r * 0.6 + py * t),
               (cx + dx * r + px * t * 0.8, cy + dy * r + py * t * 0.8),
               (cx + dx * r - px * t * 0.8, cy + dy * r - py * t * 0.8),
               (cx + dx * r * 0.6 - px * t, cy + dy * r * 0.6 - py * t)]
        c.polygon(pts, fill=fill)
    c.circle(cx, cy, r * 0.72, fill=fill)
    c.circle(cx, cy, r * 0.3, fill=hole)


def icon_home(c, cx, cy, r, fill=WHITE, door=None):
    c.polygon([(cx - r, cy - r * 0.05), (cx, cy - r * 0.95), (cx + r, cy - r * 0.05)], fill=fill)
    c.rect((cx - r * 0.68, cy - r * 0.15, cx + r * 0.68, cy + r * 0.8), fill=fill)
    c.rrect((cx - r * 0.2, cy + r * 0.2, cx + r * 0.2, cy + r * 0.8), r * 0.08, fill=door)


# --- buttons ---------------------------------------------------------------------------

def round_button(w, h, colour, draw_icon):
    """A round glossy button filling w x h; draw_icon(canvas, cx, cy, r) adds the sign."""
    c = Canvas(w, h)
    r = min(w, h) / 2 - 3
    cx, cy = w / 2, h / 2 - 1
    c.circle(cx, cy + 2, r, fill=darker(colour, 0.7))
    c.circle(cx, cy, r, fill=colour)
    c.circle(cx, cy, r - r * 0.1, fill=lighter(colour, 0.12))
    c.ellipse((cx - r * 0.45, cy - r * 0.86, cx + r * 0.45, cy - r * 0.6), fill=(255, 255, 255, 60))
    draw_icon(c, cx, cy, r * 0.55)
    return c.result()


def pill_button(w, h, colour, draw_icon):
    c = Canvas(w, h)
    c.rrect((1, 3, w - 1, h - 1), (h - 4) / 2, fill=darker(colour, 0.7))
    c.rrect((1, 1, w - 1, h - 3), (h - 4) / 2, fill=colour)
    c.rrect((w * 0.15, 4, w * 0.85, h * 0.35), h * 0.15, fill=(255, 255, 255, 70))
    draw_icon(c, w / 2, h / 2 - 1, min(w, h) * 0.32)
    return c.result()


def board(w, h, fill=CREAM, rim=WOOD, radius=28, rim_w=10):
    """A rounded board with a rim and a soft inner shadow line."""
    c = Canvas(w, h)
    c.rrect((2, 5, w - 2, h - 1), radius, fill=darker(rim, 0.7))
    c.rrect((2, 2, w - 2, h - 4), radius, fill=rim)
    c.rrect((2 + rim_w, 2 + rim_w, w - 2 - rim_w, h - 4 - rim_w), max(4, radius - rim_w),
            fill=fill)
    c.rrect((2 + rim_w, 2 + rim_w, w - 2 - rim_w, h - 4 - rim_w), max(4, radius - rim_w),
            outline=darker(fill, 0.92), width=3)
    return c.result()


def title(w, h, text, colour=INK):
    """A title line for a board: bold letters with a white edge."""
    c = Canvas(w, h)
    c.text_fit((w / 2, h / 2 + 2), text, paint.READER_BOLD, h * 0.62, w - 16, fill=colour,
               stroke=4, stroke_fill=WHITE)
    return c.result()


def transparent(w, h):
    """A touch area that is never seen."""
    return Image.new("RGBA", (paint.px(w), paint.px(h)), (0, 0, 0, 0))


# --- numerals and signs ----------------------------------------------------------------

def numeral(w, h, text, fill, edge=INK, edge_w=0.0, halo=WHITE, halo_w=0.0, margin=4):
    """Digits in the early readers' font, as large as fits, centred on their ink, with an
    optional dark edge and a light halo around it."""
    c = Canvas(w, h)
    outer = edge_w + halo_w
    px = paint.fit_px(text, paint.READER_BOLD, w - 2 * margin, h - 2 * margin, outer)
    ox, oy = paint.ink_centre(text, paint.READER_BOLD, px, outer)
    xy = (w / 2 - ox, h / 2 - oy)
    if halo_w:
        c.text(xy, text, paint.READER_BOLD, px, fill=halo, stroke=outer, stroke_fill=halo)
    if edge_w:
        c.text(xy, text, paint.READER_BOLD, px, fill=edge, stroke=edge_w, stroke_fill=edge)
    c.text(xy, text, paint.READER_BOLD, px, fill=fill)
    return c.result()


def bar_sign(w, h, kind, fill=WHITE, edge=None, edge_w=0, scale=1.0):
    """The signs + - = < > drawn from rounded bars, so that they match whatever font the
    digits beside them use."""
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    L = min(w, h) * 0.36 * scale   # half length of a bar
    T = min(w, h) * 0.075 * scale  # half thickness

    def bars(extra):
        def hbar(y):
            c.rrect((cx - L - extra, y - T - extra, cx + L + extra, y + T + extra), T + extra,
                    fill=edge if extra else fill)

        def vbar():
            c.rrect((cx - T - extra, cy - L - extra, cx + T + extra, cy + L + extra), T + extra,
                    fill=edge if extra else fill)

        def chevron(direction):
            k = direction
            tip = (cx + k * L * 0.75, cy)
            for end in ((cx - k * L * 0.75, cy - L * 0.8), (cx - k * L * 0.75, cy + L * 0.8)):
                c.line([end, tip], fill=edge if extra else fill, width=2 * (T + extra))

        if kind == "+":
            hbar(cy)
            vbar()
        elif kind == "-":
            hbar(cy)
        elif kind == "=":
            hbar(cy - L * 0.42)
            hbar(cy + L * 0.42)
        elif kind == ">":
            chevron(1)
        elif kind == "<":
            chevron(-1)

    if edge:
        bars(edge_w)
    bars(0)
    return c.result()


def dots_row(c, cx, cy, n, r, colour, gap=None, per_row=5):
    """n dots in rows of at most per_row, centred on (cx, cy)."""
    gap = gap or r * 2.7
    rows = [per_row] * (n // per_row) + ([n % per_row] if n % per_row else [])
    top = cy - (len(rows) - 1) * gap / 2
    for j, k in enumerate(rows):
        left = cx - (k - 1) * gap / 2
        for i in range(k):
            c.circle(left + i * gap, top + j * gap, r, fill=colour, outline=darker(colour), width=2)


def card(w, h, border, fill=WHITE, radius=16):
    c = Canvas(w, h)
    c.rrect((2, 4, w - 2, h - 1), radius, fill=darker(border, 0.7))
    c.rrect((2, 2, w - 2, h - 3), radius, fill=border)
    c.rrect((9, 9, w - 9, h - 10), radius - 6, fill=fill)
    return c

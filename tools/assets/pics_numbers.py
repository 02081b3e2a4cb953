"""Pictures of the number exercises: boards, numerals, things to count, balloons, signs
and the numeral outlines to trace."""

import math

from PIL import Image, ImageChops, ImageDraw

import paint
import widgets as w
from content import FRUITS, NUMBER_NAMES, OBJECTS
from paint import INK, SS, WHITE, Canvas, darker, lighter
from pics_menus import sky_scene
from sizes import size

CHALK = (44, 96, 78, 255)


def background():
    return sky_scene(clouds=((140, 300, 0.7), (880, 330, 0.6))).result()


def picture(seq, name, fill=0.92):
    W, H = size(name)
    c = Canvas(W, H)
    c.emoji(seq, W / 2, H / 2, min(W, H) * fill)
    c.shadow(blur=3, offset=(0, 3), alpha=60)
    return c.result()


def question_picture():
    """The gap in the pattern row: a dashed frame with a small "?" on its corner and nothing in
    its middle. The row is drawn above the answer buttons, so the right picture that flies into
    the gap shows through the frame and the pattern is seen complete."""
    W, H = size("level1_obj_60.png")
    c = Canvas(W, H)
    inset, band, radius = 16, 9, 36
    for grow, colour in ((3, WHITE), (0, w.PURPLE)):  # each dash purple on a white edge
        ring = Image.new("L", c.im.size)
        box = [(inset - grow) * SS, (inset - grow) * SS, (W - inset + grow) * SS, (H - inset + grow) * SS]
        ImageDraw.Draw(ring).rounded_rectangle(box, radius=(radius + grow) * SS, outline=255,
                                               width=(band + 2 * grow) * SS)
        c.im.paste(Image.new("RGBA", c.im.size, colour), (0, 0), paint.dashed(ring, 34 * SS, 0.62))
    bx, by, br = W - 38, 38, 30
    c.circle(bx, by + 3, br, fill=darker(w.PURPLE, 0.7))
    c.circle(bx, by, br, fill=w.PURPLE, outline=WHITE, width=4)
    c.text((bx, by + 4), "?", paint.READER_BOLD, br * 1.5, fill=WHITE)
    return c.result()


def learn_numeral(n):
    W, H = size("level1_%d.png")
    return w.numeral(W, H, str(n), w.number_colour(n), edge=darker(w.number_colour(n), 0.55),
                     edge_w=5, halo=WHITE, halo_w=7)


def button_numeral(n):
    W, H = size("level2_%d.png")
    return w.numeral(W, H, str(n), INK, margin=6)


# A number tile of the balloons, the equation row and the ordering exercise: narrower than
# its picture, since a balloon shows two of them side by side 50 pixels apart.
TILE_W, TILE_H = 47, 86


def balloon_digit(n):
    """A digit on a small white tile: a tile to put in order, a digit on a balloon, a
    number in the sum on the title board."""
    W, H = size("level3_%d.png")
    col = w.number_colour(n if n else 10)
    c = Canvas(W, H)
    x0, y0 = (W - TILE_W) / 2, (H - TILE_H) / 2
    c.rrect((x0, y0 + 3, x0 + TILE_W, y0 + TILE_H + 3), 11, fill=darker(col, 0.6))
    c.rrect((x0, y0, x0 + TILE_W, y0 + TILE_H), 11, fill=col)
    c.rrect((x0 + 4, y0 + 4, x0 + TILE_W - 4, y0 + TILE_H - 4), 8, fill=WHITE)
    im = c.result()
    im.alpha_composite(w.numeral(W, H, str(n), INK, margin=(W - TILE_W) / 2 + 7))
    return im


def compare_numeral(n):
    W, H = size("level5_%d.png")
    col = w.number_colour(n if n else 10)
    return w.numeral(W, H, str(n), col, edge=WHITE, edge_w=8, margin=6)


def equation_part(k):
    """The equation row: [2] the operator, [4] the equals sign, [5] the answer place;
    [1] and [3] hold a number once a question is dealt and show a place-holder before."""
    W, H = size("addition_main_%d.png")
    if k == 2:
        return w.bar_sign(W, H, "+", fill=WHITE, edge=INK, edge_w=5, scale=0.8)
    if k == 4:
        return w.bar_sign(W, H, "=", fill=WHITE, edge=INK, edge_w=5, scale=0.8)
    c = Canvas(W, H)
    box = (14, 16, W - 14, H - 16)
    c.rrect(box, 12, fill=(255, 255, 255, 170), outline=INK, width=4)
    c.text((W / 2, H / 2 + 4), "?", paint.READER_BOLD, 50, fill=w.PURPLE)
    return c.result()


def minus():
    W, H = size("minus.png")
    return w.bar_sign(W, H, "-", fill=WHITE, edge=INK, edge_w=5, scale=0.8)


BALLOON_COLOURS = [(242, 84, 84, 255), (66, 150, 240, 255), (84, 196, 96, 255), (250, 196, 40, 255)]


def balloon(i):
    W, H = size("balloon-%d.png")
    col = BALLOON_COLOURS[i - 1]
    c = Canvas(W, H)
    body = (6, 3, W - 6, H - 24)
    string = [(W / 2 + 5 * math.sin(t / 4 * math.pi), H - 24 + t * 1.2) for t in range(20)]
    c.line(string, fill=(120, 120, 140, 255), width=2)
    c.polygon([(W / 2, H - 30), (W / 2 - 9, H - 18), (W / 2 + 9, H - 18)], fill=darker(col, 0.8))
    c.ellipse(body, fill=darker(col, 0.85))
    c.ellipse((body[0] + 4, body[1] + 2, body[2] - 4, body[3] - 6), fill=col)
    c.ellipse((W * 0.22, H * 0.1, W * 0.42, H * 0.3), fill=(255, 255, 255, 120))
    return c.result()


SIGN_WORDS = ["same", "bigger", "smaller"]  # what "=", ">" and "<" say of the left number


def sign(i):
    """A sign to drag, with the word it stands for under it: the three of them on the
    title board tell the child what to do."""
    W, H = size("sign_%d.png")
    col = [w.BLUE, w.GREEN, w.ORANGE][i - 1]
    c = Canvas(W, H)
    c.rrect((4, 8, W - 4, H - 2), 22, fill=darker(col, 0.7))
    c.rrect((4, 4, W - 4, H - 6), 22, fill=col)
    c.text_fit((W / 2, H - 24), SIGN_WORDS[i - 1], paint.READER_BOLD, 22, W - 20, fill=WHITE,
               stroke=2, stroke_fill=darker(col, 0.6))
    im = c.result()
    im.alpha_composite(w.bar_sign(W, H - 40, "=><"[i - 1], fill=WHITE, scale=1.25), (0, paint.px(8)))
    return im


def sign_plate():
    W, H = size("level8_sign_bg.png")
    c = Canvas(W, H)
    r = min(W, H) / 2 - 4
    c.circle(W / 2, H / 2 + 3, r, fill=(150, 170, 200, 255))
    c.circle(W / 2, H / 2, r, fill=(214, 228, 246, 255))
    c.circle(W / 2, H / 2, r - 14, fill=WHITE)
    c.circle(W / 2, H / 2, r - 24, outline=(190, 206, 230, 255), width=4)
    # Where the sign goes; a dropped sign covers it.
    c.text((W / 2, H / 2 + 4), "?", paint.READER_BOLD, 70, fill=(190, 206, 230, 255))
    return c.result()


def answer_button():
    W, H = size("level2_num_btn.png")
    c = Canvas(W, H)
    c.rrect((3, 8, W - 3, H - 2), 24, fill=darker(w.YELLOW, 0.72))
    c.rrect((3, 3, W - 3, H - 8), 24, fill=w.YELLOW)
    c.rrect((12, 10, W - 12, 30), 10, fill=(255, 255, 255, 80))
    return c.result()


def trace_numeral(n):
    """A chalkboard with the numeral, its name and as many dots at the top, and below the
    outline to trace, drawn where the screen's invisible tracing area lies: the area
    (520 x 340) is centred 151 units below the picture's centre, so in this picture it
    covers x 102..622 and y 291..631 (y down, cut off by the picture's bottom at 620)."""
    W, H = size("traccing_%d.png")
    c = Canvas(W, H)
    c.rrect((0, 4, W, H), 40, fill=darker(w.WOOD, 0.7))
    c.rrect((0, 0, W, H - 4), 40, fill=w.WOOD)
    c.rrect((18, 18, W - 18, H - 14), 28, fill=CHALK)
    col = w.number_colour(n)
    c.text((150, 150), str(n), paint.READER_BOLD, 190, fill=lighter(col, 0.25), stroke=6, stroke_fill=WHITE)
    c.text((470, 100), NUMBER_NAMES[n - 1], paint.READER_BOLD, 78, fill=WHITE)
    w.dots_row(c, 470, 215, n, 15, lighter(col, 0.3), gap=40)
    area = (102, 291, 622, 598)
    c.rrect(area, 24, outline=(255, 255, 255, 60), width=3)
    cx, cy = (area[0] + area[2]) / 2, (area[1] + area[3]) / 2
    px = paint.fit_px(str(n), paint.READER_BOLD, 300, 270, 8)
    ox, oy = paint.ink_centre(str(n), paint.READER_BOLD, px, 8)
    f = paint.font(paint.READER_BOLD, px * SS)
    at = (round((cx - ox) * SS), round((cy - oy) * SS))
    outer = Image.new("L", c.im.size)
    ImageDraw.Draw(outer).text(at, str(n), font=f, fill=255, anchor="mm", stroke_width=8 * SS, stroke_fill=255)
    inner = Image.new("L", c.im.size)
    ImageDraw.Draw(inner).text(at, str(n), font=f, fill=255, anchor="mm")
    ring = ImageChops.subtract(outer, inner)
    c.im.paste(Image.new("RGBA", c.im.size, (64, 124, 102, 255)), (0, 0), inner)
    c.im.paste(Image.new("RGBA", c.im.size, (250, 250, 240, 255)), (0, 0), paint.dashed(ring, 30 * SS, 0.55))
    return c.result()


def builders():
    b = {
        "bg_ipad.png": background,
        "level_title_board.png": lambda: w.board(*size("level_title_board.png"), radius=34, rim_w=10),
        "level1_board.png": lambda: w.board(*size("level1_board.png"), fill=(255, 253, 246, 255),
                                            rim=(110, 178, 230, 255), radius=40, rim_w=12),
        "level2_board.png": lambda: w.board(*size("level2_board.png"), fill=(255, 253, 246, 255),
                                            rim=(120, 196, 120, 255), radius=40, rim_w=12),
        "level1_title.png": lambda: w.title(*size("level1_title.png"), "Learn the numbers"),
        "level2_title.png": lambda: w.title(*size("level2_title.png"), "How many?"),
        "level6_title.png": lambda: w.title(*size("level6_title.png"), "What is missing?"),
        "level7_title.png": lambda: w.title(*size("level7_title.png"), "Small to big"),
        "level1_obj_60.png": question_picture,
        "level2_num_btn.png": answer_button,
        "minus.png": minus,
        "level8_sign_bg.png": sign_plate,
        "round.png": lambda: w.transparent(*size("round.png")),
        "dummy_play.png": lambda: w.transparent(*size("dummy_play.png")),
    }
    for n, seq in enumerate(OBJECTS, start=1):
        b["level1_obj_%d.png" % n] = lambda seq=seq, n=n: picture(seq, "level1_obj_%d.png" % n)
    for n, seq in enumerate(FRUITS, start=1):
        b["level2_obj_%d.png" % n] = lambda seq=seq, n=n: picture(seq, "level2_obj_%d.png" % n)
    for n in range(1, 10):
        b["level1_%d.png" % n] = lambda n=n: learn_numeral(n)
        b["level2_%d.png" % n] = lambda n=n: button_numeral(n)
        b["traccing_%d.png" % n] = lambda n=n: trace_numeral(n)
    for n in range(0, 10):
        b["level3_%d.png" % n] = lambda n=n: balloon_digit(n)
        b["level5_%d.png" % n] = lambda n=n: compare_numeral(n)
    for k in range(1, 6):
        b["addition_main_%d.png" % k] = lambda k=k: equation_part(k)
    for i in range(1, 5):
        b["balloon-%d.png" % i] = lambda i=i: balloon(i)
    for i in range(1, 4):
        b["sign_%d.png" % i] = lambda i=i: sign(i)
    return b

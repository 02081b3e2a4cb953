"""Pictures of the word tracing activity: the letter menu and the letter pages.

The letter menu shows its letters as white labels on a dark ground. A letter page fills
the screen. Its screen lays three invisible tracing areas over it,
a cover over its bottom and a text field at its top (design grid, y up):

    large area   330 x 370 centred (223, 341)   the capital letter
    small areas  220 x 200 centred (557, 565) and (557, 337)   the small letter, twice
    cover        600 x 70 scaled 1.2 centred (522, 111)   a strip over the bottom
    text field   100 x 60 touch area centred (304, 738)

so each letter is drawn inside its area, as a pale letter with a clear edge for the
finger to follow, the animal's name stands above the cover where it stays visible, and
the box to type in is drawn exactly where the text field takes touches.
"""

import creatures
import paint
import widgets as w
from content import ANIMALS
from paint import WHITE, Canvas, darker, lighter, vertical_gradient
from sizes import size

PAPER = (255, 251, 238, 255)
RULE = (206, 222, 244, 255)


def _top_down(x, y):
    return x, size("PA_abc_%d.jpg")[1] - y


def ruled_paper(c, top=0):
    W, H = c.w, c.h
    c.rect((0, 0, W, H), fill=PAPER)
    for y in range(top + 40, H, 48):
        c.rect((0, y, W, y + 2), fill=RULE)
    c.rect((80, 0, 83, H), fill=(244, 180, 180, 255))


def menu_background():
    """A deep blue sky: the menu's letters are white labels, so the ground must be dark."""
    W, H = size("lvl_bgTrace.png")
    c = Canvas(W, H)
    c.im.alpha_composite(vertical_gradient(W * paint.SS, H * paint.SS, (40, 58, 140, 255), (84, 62, 160, 255)))
    v = 5
    for _ in range(70):  # faint stars in a fixed arrangement
        v = (v * 1103515245 + 12345) % 2 ** 31
        x = v % W
        v = (v * 1103515245 + 12345) % 2 ** 31
        y = v % H
        c.polygon(paint.star(x, y, 4 + v % 5, 2 + v % 2), fill=(255, 255, 255, 70))
    c.text((512, 60), "Pick a letter", paint.READER_BOLD, 50, fill=WHITE, stroke=5, stroke_fill=(30, 40, 100, 255))
    return c.result()


def letter_to_trace(c, letter, centre, box, colour):
    """A pale letter with a firm edge, as large as fits the box, centred on its ink."""
    px = paint.fit_px(letter, paint.READER_BOLD, box[0], box[1], 5)
    ox, oy = paint.ink_centre(letter, paint.READER_BOLD, px, 5)
    at = (centre[0] - ox, centre[1] - oy)
    c.text(at, letter, paint.READER_BOLD, px, fill=darker(colour, 0.8), stroke=5, stroke_fill=darker(colour, 0.8))
    c.text(at, letter, paint.READER_BOLD, px, fill=lighter(colour, 0.72))


FIELD = (304, 738, 100, 60)  # the text field: centre and touch area, design grid
COVER_TOP = 111 + 70 * 1.2 / 2  # design y of the cover's upper edge


def letter_page(n):
    W, H = size("PA_abc_%d.jpg")
    name, key = ANIMALS[n - 1]
    capital = chr(ord("A") + n - 1)
    colour = w.RAINBOW[(n - 1) % 9]
    c = Canvas(W, H)
    ruled_paper(c, top=60)
    # The box to type in: the text field's touch area, with a pencil beside it.
    fx, fy = _top_down(FIELD[0], FIELD[1])
    fw, fh = FIELD[2], FIELD[3]
    c.rrect((fx - fw / 2 + 1, fy - fh / 2 + 1, fx + fw / 2 - 1, fy + fh / 2 - 1), 14, fill=WHITE,
            outline=lighter(colour, 0.3), width=3)
    c.emoji("270F+FE0F", fx + fw / 2 + 30, fy, 44)
    # Soft panels behind the three tracing areas, a little larger than the areas.
    for (x, y), (aw, ah) in (((223, 341), (330, 370)), ((557, 565), (220, 200)), ((557, 337), (220, 200))):
        cx, cy = _top_down(x, y)
        c.rrect((cx - aw / 2 - 8, cy - ah / 2 - 8, cx + aw / 2 + 8, cy + ah / 2 + 8), 26,
                fill=(255, 255, 255, 255), outline=lighter(colour, 0.5), width=4)
    letter_to_trace(c, capital, _top_down(223, 341), (290, 330), colour)
    for y in (565, 337):
        letter_to_trace(c, capital.lower(), _top_down(557, y), (180, 165), colour)
    # The picture of the letter's animal, and its name under it, above the cover.
    c.rrect((690, 150, 1000, 520), 30, fill=WHITE, outline=lighter(colour, 0.5), width=4)
    creatures.paste(c, key, 845, 300, 260, 240)
    c.text((845, 470), capital + capital.lower(), paint.READER_BOLD, 60, fill=colour)
    _, cover_top = _top_down(0, COVER_TOP)
    c.rrect((700, 534, 990, cover_top - 8), 22, fill=colour)
    c.text_fit((845, (534 + cover_top - 8) / 2), name, paint.READER_BOLD, 48, 270, fill=WHITE,
               stroke=3, stroke_fill=darker(colour, 0.6))
    return c.result()


def word_cover():
    W, H = size("hideBottomWord.png")
    c = Canvas(W, H)
    c.rrect((2, 5, W - 2, H - 1), H / 2 - 2, fill=darker(w.GREEN, 0.7))
    c.rrect((2, 2, W - 2, H - 4), H / 2 - 2, fill=w.GREEN)
    for k in range(9):
        x = 50 + k * 62
        c.polygon(paint.star(x, H / 2 - 1, 15 if k % 2 else 11, 6 if k % 2 else 4.5),
                  fill=(255, 236, 120, 255) if k % 2 else WHITE)
    return c.result()


def page_back():
    W, H = size("plarea_Back.png")
    return w.pill_button(W, H, w.ORANGE, lambda c, x, y, r: w.icon_back(c, x, y, r * 0.95))


def builders():
    b = {
        "lvl_bgTrace.png": menu_background,
        "lvl_btn_next.png": lambda: w.round_button(*size("lvl_btn_next.png"), w.BLUE,
                                                   lambda c, x, y, r: w.icon_arrow(c, x, y, r, 1)),
        "lvl_btn_Previous.png": lambda: w.round_button(*size("lvl_btn_Previous.png"), w.BLUE,
                                                       lambda c, x, y, r: w.icon_arrow(c, x, y, r, -1)),
        "hideBottomWord.png": word_cover,
        "plarea_Back.png": page_back,
        "main_play_dummy.png": lambda: w.transparent(*size("main_play_dummy.png")),
        "small_Dummy_1.png": lambda: w.transparent(*size("small_Dummy_1.png")),
        "Dummy_line.png": lambda: w.transparent(*size("Dummy_line.png")),
    }
    for n in range(1, 27):
        b["PA_abc_%d.jpg" % n] = lambda n=n: letter_page(n)
    return b

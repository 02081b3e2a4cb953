"""Pictures of the memory pairs: the board menu, the cards and the table they lie on.

Both memory screens draw their layer nine tenths as wide and their background stretched
(about 1.19 and 1.17 times as wide on the screen), so the backgrounds avoid round shapes
that would look squashed.
"""

import creatures
import paint
import widgets as w
from content import ANIMALS
from paint import INK, WHITE, Canvas, darker, vertical_gradient
from pics_menus import confetti
from sizes import size

# Cards, colour and a mascot per choice: the two boards of twelve play alike, and their
# mascots tell them apart.
BOARDS = [(6, w.GREEN, "1F424"), (8, w.BLUE, "1F430"), (12, w.ORANGE, "1F431"), (12, w.PURPLE, "1F436")]


def letter_colour(n):
    return w.RAINBOW[(n - 1) % 9]


def menu_background():
    W, H = size("lvl_BGMindGame.png")
    c = Canvas(W, H)
    c.im.alpha_composite(vertical_gradient(W * paint.SS, H * paint.SS, (214, 196, 255, 255),
                                           (246, 232, 255, 255)))
    for k in range(14):  # scattered little cards
        x, y = 40 + (k * 277) % 960, 60 + (k * 193) % 660
        col = w.RAINBOW[k % 9]
        c.rrect((x - 22, y - 30, x + 22, y + 30), 8, fill=col[:3] + (70,))
    c.text((512, 70), "Find the pairs!", paint.READER_BOLD, 48, fill=INK, stroke=5, stroke_fill=WHITE)
    return c.result()


def board_choice(i):
    W, H = size("play_target_%d.png")
    cards, colour, mascot = BOARDS[i - 1]
    c = Canvas(W, H)
    c.rrect((3, 7, W - 3, H - 2), 24, fill=darker(colour, 0.7))
    c.rrect((3, 3, W - 3, H - 7), 24, fill=colour)
    # A little grid of the board's cards on the left, its size in words on the right.
    cols = cards // 2
    cw, ch, gap = 18, 26, 4
    gx = 22 + (6 - cols) * (cw + gap) / 2
    for r in range(2):
        for k in range(cols):
            x, y = gx + k * (cw + gap), H / 2 - ch - gap / 2 + r * (ch + gap) - 2
            c.rrect((x, y, x + cw, y + ch), 4, fill=WHITE, outline=darker(colour, 0.7), width=2)
    c.text_fit(((166 + W - 84) / 2, H / 2 - 2), "%d cards" % cards, paint.READER_BOLD, 50, W - 270,
               fill=WHITE, stroke=3, stroke_fill=darker(colour, 0.6))
    c.circle(W - 48, H / 2 - 2, 34, fill=WHITE)
    c.emoji(mascot, W - 48, H / 2 - 2, 52)
    return c.result()


def table_background():
    W, H = size("play_bg.png")
    c = Canvas(W, H)
    c.im.alpha_composite(vertical_gradient(W * paint.SS, H * paint.SS, (64, 160, 150, 255),
                                           (40, 128, 120, 255)))
    confetti(c, 3, 60, [(255, 255, 255, 255)], (0, 0, W, H))
    return c.result()


def card_cover():
    W, H = size("img_front.png")
    c = w.card(W, H, (60, 110, 210, 255), fill=(92, 146, 236, 255))
    for k in range(6):
        x, y = 26 + (k % 2) * 76, 28 + (k // 2) * 56
        c.polygon(paint.star(x, y, 10, 4.5), fill=(255, 255, 255, 90))
    c.text((W / 2, H / 2 + 4), "?", paint.READER_BOLD, 92, fill=WHITE, stroke=4, stroke_fill=(40, 80, 170, 255))
    return c.result()


def letter_card(n):
    W, H = size("img_abc_back_%d.png")
    col = letter_colour(n)
    c = w.card(W, H, col)
    letter = chr(ord("A") + n - 1)
    px = paint.fit_px(letter, paint.READER_BOLD, W - 34, H - 50)
    ox, oy = paint.ink_centre(letter, paint.READER_BOLD, px)
    c.text((W / 2 - ox, H / 2 - oy), letter, paint.READER_BOLD, px, fill=col)
    return c.result()


def animal_card(n):
    W, H = size("img_animal_back_%d.png")
    name, key = ANIMALS[n - 1]
    col = letter_colour(n)
    c = w.card(W, H, col)
    creatures.paste(c, key, W / 2, 70, W - 28, 100)
    c.text_fit((W / 2, H - 30), name, paint.READER_BOLD, 22, W - 26, fill=INK)
    return c.result()


def builders():
    b = {
        "lvl_BGMindGame.png": menu_background,
        "play_bg.png": table_background,
        "img_front.png": card_cover,
    }
    for i in range(1, 5):
        b["play_target_%d.png" % i] = lambda i=i: board_choice(i)
    for n in range(1, 27):
        b["img_abc_back_%d.png" % n] = lambda n=n: letter_card(n)
        b["img_animal_back_%d.png" % n] = lambda n=n: animal_card(n)
    return b

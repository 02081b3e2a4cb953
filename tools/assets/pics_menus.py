"""Pictures of the title screen, the menus and the buttons they share."""

import paint
import widgets as w
from content import ACTIVITY_TILES, NUMBER_TILES
from paint import INK, WHITE, Canvas, darker, lighter, vertical_gradient
from sizes import size

SKY_TOP = (126, 200, 255, 255)
SKY_LOW = (214, 240, 255, 255)


def sky_scene(hills=True, sun=True, clouds=((170, 120, 1.0), (620, 70, 0.8))):
    """A sky with a sun, clouds and rolling hills: the common ground of several screens."""
    W, H = size("bg_ipad.png")
    c = Canvas(W, H)
    c.im.alpha_composite(vertical_gradient(W * paint.SS, H * paint.SS, SKY_TOP, SKY_LOW))
    if sun:
        for r, a in ((118, 90), (94, 130)):
            c.circle(900, 96, r, fill=(255, 252, 226, a))
        c.circle(900, 96, 70, fill=(255, 214, 64, 255))
    for x, y, k in clouds:
        for dx, dy, r in ((-50, 10, 38), (0, -8, 52), (55, 8, 40), (20, 22, 36), (-20, 24, 34)):
            c.circle(x + dx * k, y + dy * k, r * k, fill=(255, 255, 255, 255))
    if hills:
        c.ellipse((-300, 560, 640, 1100), fill=(134, 206, 96, 255))
        c.ellipse((380, 590, 1400, 1150), fill=(108, 190, 80, 255))
        c.rect((0, 690, W, H), fill=(96, 178, 72, 255))
    return c


def confetti(c, seed, count, colours, area):
    """Scattered soft dots in a fixed arrangement (a small linear congruential sequence,
    so the picture is the same on every run)."""
    x0, y0, x1, y1 = area
    v = seed
    for _ in range(count):
        v = (v * 1103515245 + 12345) % 2 ** 31
        x = x0 + v % (x1 - x0)
        v = (v * 1103515245 + 12345) % 2 ** 31
        y = y0 + v % (y1 - y0)
        v = (v * 1103515245 + 12345) % 2 ** 31
        r = 5 + v % 9
        col = colours[v % len(colours)]
        c.circle(x, y, r, fill=col[:3] + (110,))


# --- title screen ----------------------------------------------------------------------

def title_background():
    c = sky_scene()
    # The play button sits at (546, 256) on the design grid, that is 512 px from the top.
    c.text((512, 250), "Orvikit", paint.MARKER_BOLD, 150, fill=(255, 140, 40, 255), stroke=10,
           stroke_fill=WHITE)
    c.text((512, 352), "Learn and play", paint.READER_BOLD, 40, fill=INK, stroke=4, stroke_fill=WHITE)
    for seq, x, y, s in (("1F41D", 180, 430, 70), ("1F98B", 840, 420, 76), ("1F34E", 140, 640, 80),
                         ("1F31F", 900, 640, 70), ("1F424", 300, 660, 72), ("1F338", 760, 680, 60)):
        c.emoji(seq, x, y, s)
    return c.result()


def play_button():
    W, H = size("Main_ms_Play.png")

    def icon(c, cx, cy, r):
        w.icon_play(c, cx + r * 0.15, cy - r * 0.25, r * 0.9)
        c.text((cx, cy + r * 1.05), "Play", paint.READER_BOLD, r * 0.75, fill=WHITE)
    return w.round_button(W, H, w.GREEN, icon)


def more_games():
    W, H = size("MS_MoreGames.png")
    c = Canvas(W, H)
    c.rrect((2, 5, W - 2, H - 1), 18, fill=darker(w.PINK, 0.7))
    c.rrect((2, 2, W - 2, H - 4), 18, fill=w.PINK)
    cols = [w.YELLOW, w.GREEN, w.BLUE, w.ORANGE]
    for i, col in enumerate(cols):
        x = W / 2 - 24 + (i % 2) * 26
        y = 12 + (i // 2) * 26
        c.rrect((x, y, x + 22, y + 22), 5, fill=col, outline=WHITE, width=2)
    c.text((W / 2, H - 18), "More", paint.READER_BOLD, 20, fill=WHITE)
    return c.result()


# --- activity menu and settings --------------------------------------------------------

def activity_background():
    W, H = size("Main_lvlbg.png")
    c = Canvas(W, H)
    c.im.alpha_composite(vertical_gradient(W * paint.SS, H * paint.SS, (255, 244, 204, 255),
                                           (255, 221, 170, 255)))
    confetti(c, 7, 90, w.RAINBOW[:9], (0, 0, W, H))
    c.text((512, 48), "What shall we play?", paint.READER_BOLD, 44, fill=INK, stroke=5,
           stroke_fill=WHITE)
    return c.result()


def mini_card(c, cx, cy, cw, ch, border, draw):
    c.rrect((cx - cw / 2, cy - ch / 2 + 3, cx + cw / 2, cy + ch / 2 + 3), 10, fill=darker(border, 0.7))
    c.rrect((cx - cw / 2, cy - ch / 2, cx + cw / 2, cy + ch / 2), 10, fill=border)
    c.rrect((cx - cw / 2 + 6, cy - ch / 2 + 6, cx + cw / 2 - 6, cy + ch / 2 - 6), 6, fill=WHITE)
    draw(cx, cy)


def tile_frame(W, H, colour, word, word_px=40):
    c = Canvas(W, H)
    c.rrect((3, 8, W - 3, H - 2), 30, fill=darker(colour, 0.7))
    c.rrect((3, 3, W - 3, H - 8), 30, fill=colour)
    c.rrect((14, 14, W - 14, H - 66), 20, fill=lighter(colour, 0.75))
    c.text_fit((W / 2, H - 38), word, paint.READER_BOLD, word_px, W - 40, fill=WHITE, stroke=3,
               stroke_fill=darker(colour, 0.6))
    return c


def activity_tile(i):
    W, H = size("main_lvl%d.png")
    word = ACTIVITY_TILES[i - 1]
    colour = [w.PURPLE, w.GREEN, w.ORANGE, w.BLUE][i - 1]
    c = tile_frame(W, H, colour, word, 44)
    mid_y = (14 + H - 66) / 2
    if i == 1:
        mini_card(c, W / 2 - 48, mid_y, 84, 110, w.RAINBOW[0],
                  lambda x, y: c.text((x, y + 4), "A", paint.READER_BOLD, 64, fill=w.RAINBOW[0]))
        mini_card(c, W / 2 + 48, mid_y + 6, 84, 110, w.RAINBOW[0],
                  lambda x, y: c.emoji("1F41C", x, y, 62))
    elif i == 2:
        c.text((W / 2 - 30, mid_y + 6), "A", paint.READER_BOLD, 150, fill=WHITE, stroke=5,
               stroke_fill=darker(colour, 0.6))
        c.emoji("270F+FE0F", W / 2 + 70, mid_y + 10, 80)
    elif i == 3:
        for k, ch in enumerate("CAT"):
            x = W / 2 - 84 + k * 84
            col = w.RAINBOW[(k * 3 + 1) % 9]
            c.rrect((x - 36, mid_y - 36, x + 36, mid_y + 40), 12, fill=darker(col, 0.7))
            c.rrect((x - 36, mid_y - 40, x + 36, mid_y + 36), 12, fill=col)
            c.text((x, mid_y - 2), ch, paint.READER_BOLD, 58, fill=WHITE)
    else:
        for k, ch in enumerate("123"):
            c.text((W / 2 - 80 + k * 80, mid_y + 4), ch, paint.READER_BOLD, 110, fill=w.RAINBOW[k * 2 + 1],
                   stroke=5, stroke_fill=WHITE)
    return c.result()


def settings_button(i):
    W, H = size("Setting_%d.png")
    if i == 1:
        return w.round_button(W, H, w.BLUE, lambda c, x, y, r: w.icon_gear(c, x, y, r * 1.25, hole=w.BLUE))
    if i == 2:
        return w.round_button(W, H, w.ORANGE, lambda c, x, y, r: w.icon_back(c, x, y, r * 1.1))
    return w.round_button(W, H, w.PURPLE, lambda c, x, y, r: w.icon_home(c, x, y, r * 1.2, door=w.PURPLE))


# --- number menu ----------------------------------------------------------------------

def number_menu_background():
    W, H = size("bg_main_ipad.png")
    c = Canvas(W, H)
    c.im.alpha_composite(vertical_gradient(W * paint.SS, H * paint.SS, (196, 232, 255, 255),
                                           (236, 248, 255, 255)))
    v = 11
    for k in range(60):
        v = (v * 1103515245 + 12345) % 2 ** 31
        x = 30 + v % (W - 60)
        v = (v * 1103515245 + 12345) % 2 ** 31
        y = 30 + v % (H - 60)
        col = w.RAINBOW[k % 9]
        c.text((x, y), str(k % 10), paint.READER_BOLD, 46, fill=col[:3] + (60,))
    c.text((512, 384), "Numbers", paint.READER_BOLD, 50, fill=INK, stroke=5, stroke_fill=WHITE)
    return c.result()


def number_tile(i):
    W, H = size("Level_img_%d.png")
    colour = [w.RAINBOW[k] for k in (0, 1, 3, 5, 6, 7, 8, 4)][i - 1]
    c = Canvas(W, H)
    c.rrect((3, 7, W - 3, H - 2), 26, fill=darker(colour, 0.7))
    c.rrect((3, 3, W - 3, H - 7), 26, fill=colour)
    ix, iy, ir = 70, H / 2 - 2, 52  # picture on the left
    c.rrect((ix - ir, iy - ir, ix + ir, iy + ir), 18, fill=WHITE)
    big = paint.READER_BOLD
    if i == 1:
        c.text((ix, iy + 2), "1", big, 80, fill=w.RAINBOW[0])
        c.emoji("1F34E", ix + 30, iy + 30, 34)
    elif i == 2:
        for k in range(3):
            c.emoji("1F34E", ix - 30 + k * 30, iy - 12 + (k % 2) * 24, 36)
    elif i == 3:
        c.text((ix, iy + 2), "1+2", big, 40, fill=w.RAINBOW[3])
    elif i == 4:
        c.text((ix, iy + 2), "3-1", big, 40, fill=w.RAINBOW[5])
    elif i == 5:
        c.text((ix, iy + 2), "2<5", big, 40, fill=w.RAINBOW[6])
    elif i == 6:
        for k, col in enumerate((w.RAINBOW[0], w.RAINBOW[5], w.RAINBOW[0], w.RAINBOW[5])):
            c.circle(ix - 36 + k * 24, iy, 10, fill=col)
    elif i == 7:
        for k in range(4):
            c.text((ix - 33 + k * 22, iy + 18 - k * 12), str(k + 1), big, 30 + k * 6,
                   fill=w.RAINBOW[k * 2])
    else:
        band = Canvas(W, H)
        band.text((ix, iy + 2), "5", big, 96, fill=WHITE, stroke=4, stroke_fill=w.RAINBOW[4])
        c.layer(band)
        c.emoji("270F+FE0F", ix + 28, iy + 26, 40)
    c.text_fit(((ix + ir + W) / 2, H / 2 - 2), NUMBER_TILES[i - 1], big, 46, W - ix - ir - 26,
               fill=WHITE, stroke=3, stroke_fill=darker(colour, 0.6))
    return c.result()


def arrow_button(name, colour, direction):
    W, H = size(name)
    return w.round_button(W, H, colour, lambda c, x, y, r: w.icon_arrow(c, x, y, r, direction))


def back_button():
    W, H = size("Btn_back.png")
    return w.round_button(W, H, w.ORANGE, lambda c, x, y, r: w.icon_back(c, x, y, r * 1.1))


def speaker_button():
    W, H = size("Btn_speaker.png")
    return w.round_button(W, H, w.BLUE, lambda c, x, y, r: w.icon_speaker(c, x, y, r * 1.1))


# --- the grown-up's gate before the store link ----------------------------------------

GATE_EMOJI = "1F9D1"  # a grown-up's face beside the heading

def gate_shade():
    """The title screen dimmed behind the gate's panel."""
    W, H = size("gate_shade.png")
    return Canvas(W, H, fill=INK[:3] + (150,)).result()


def gate_panel():
    """A board with its heading; the game writes the digits to tap beneath it."""
    W, H = size("gate_panel.png")
    c = Canvas(W, H)
    c.rrect((2, 5, W - 2, H - 1), 28, fill=darker(w.WOOD, 0.7))
    c.rrect((2, 2, W - 2, H - 4), 28, fill=w.WOOD)
    c.rrect((12, 12, W - 12, H - 14), 18, fill=w.CREAM)
    c.emoji(GATE_EMOJI, 78, 66, 72)
    c.text_fit((W / 2 + 36, 66), "Ask a grown-up", paint.READER_BOLD, 50, W - 200, fill=INK)
    return c.result()


def gate_key(d):
    """A key of the gate's keypad: all alike but for the digit, so no key stands out."""
    W, H = size("gate_key_%d.png")
    return w.round_button(W, H, w.BLUE, lambda c, x, y, r: c.text((x, y), str(d), paint.READER_BOLD, r * 2.1,
                                                                   fill=WHITE))


# --- the grown-ups' corner behind the gate ----------------------------------------------

CORNER_ON = w.GREEN
CORNER_OFF = (168, 172, 184, 255)


def corner_panel():
    """The corner's board with its heading; the game writes the settings' rows on it."""
    W, H = size("corner_panel.png")
    c = Canvas(W, H)
    c.rrect((2, 5, W - 2, H - 1), 32, fill=darker(w.WOOD, 0.7))
    c.rrect((2, 2, W - 2, H - 4), 32, fill=w.WOOD)
    c.rrect((14, 14, W - 14, H - 16), 20, fill=w.CREAM)
    c.emoji(GATE_EMOJI, 92, 66, 72)
    c.text_fit((W / 2, 66), "For grown-ups", paint.READER_BOLD, 54, W - 320, fill=INK)
    return c.result()


def corner_switch(on):
    """A sliding switch whose knob and word tell its state without colour alone."""
    W, H = size("corner_switch_%s.png" % ("on" if on else "off"))
    c = Canvas(W, H)
    colour = CORNER_ON if on else CORNER_OFF
    r = (H - 6) / 2
    c.rrect((2, 5, W - 2, H - 1), r, fill=darker(colour, 0.7))
    c.rrect((2, 2, W - 2, H - 4), r, fill=colour)
    knob = W - 4 - r if on else 4 + r
    c.circle(knob, H / 2 - 1, r - 6, fill=WHITE)
    # The word in the free part beside the knob.
    word_x = (W - 2 * r) / 2 if on else (W + 2 * r) / 2
    c.text((word_x, H / 2 - 1), "ON" if on else "OFF", paint.READER_BOLD, 24, fill=WHITE)
    return c.result()


def corner_step(level, on):
    """Step `level` of four of a volume: a bar as tall as its step, lit up to the volume."""
    W, H = size("corner_step_%s_%%d.png" % ("on" if on else "off"))
    c = Canvas(W, H)
    c.rrect((3, 3, W - 3, H - 3), 14, fill=(255, 255, 255, 255), outline=darker(w.CREAM, 0.75), width=3)
    colour = w.BLUE if on else CORNER_OFF
    top = H - 12 - (H - 24) * level / 4
    c.rrect((W / 2 - 13, top, W / 2 + 13, H - 12), 6, fill=colour)
    return c.result()


def corner_button():
    """The corner's two buttons: a plain pill without the gloss of the game's buttons, so that
    the words the game writes on it read clearly."""
    W, H = size("corner_button.png")
    c = Canvas(W, H)
    c.rrect((1, 3, W - 1, H - 1), (H - 4) / 2, fill=darker(w.BLUE, 0.7))
    c.rrect((1, 1, W - 1, H - 3), (H - 4) / 2, fill=w.BLUE)
    return c.result()


# The children a grown-up adds in the corner, each shown by an animal; the order is the game's
# picture numbers 1..8, and each animal sits on a disc of its own colour so that two children's
# pictures differ also at a glance.
CHILD_ANIMALS = (
    ("1F43B", w.ORANGE), ("1F431", w.YELLOW), ("1F436", w.BLUE), ("1F98A", w.GREEN),
    ("1F981", (232, 88, 120, 255)), ("1F989", (150, 110, 220, 255)), ("1F427", (70, 190, 200, 255)),
    ("1F430", (240, 130, 60, 255)),
)
# The report's bars: time played, right answers, wrong answers, things finished.
CORNER_BARS = {"time": w.YELLOW, "right": w.GREEN, "wrong": w.ORANGE, "done": w.BLUE}


def corner_child(n):
    """Child picture n: the animal on its disc with a white rim."""
    W, H = size("corner_child_%d.png")
    key, colour = CHILD_ANIMALS[n - 1]
    c = Canvas(W, H)
    r = min(W, H) / 2 - 3
    c.circle(W / 2, H / 2 + 2, r, fill=darker(colour, 0.7))
    c.circle(W / 2, H / 2, r, fill=WHITE)
    c.circle(W / 2, H / 2, r - 7, fill=lighter(colour, 0.35))
    c.emoji(key, W / 2, H / 2, r * 1.3)
    return c.result()


def corner_bar(kind):
    """A square of one colour, stretched by the game into a bar of the report."""
    W, H = size("corner_bar_%s.png")
    return Canvas(W, H, fill=CORNER_BARS[kind]).result()


def corner_star():
    """The star beside the board a child chose last time."""
    W, H = size("corner_star.png")
    c = Canvas(W, H)
    c.emoji("2B50", W / 2, H / 2, W - 6)
    return c.result()


def corner_small_button():
    """The corner's smaller buttons (a child's report, clear, remove, add): the big one's pill."""
    W, H = size("corner_small_button.png")
    c = Canvas(W, H)
    c.rrect((1, 3, W - 1, H - 1), (H - 4) / 2, fill=darker(w.BLUE, 0.7))
    c.rrect((1, 1, W - 1, H - 3), (H - 4) / 2, fill=w.BLUE)
    return c.result()


def corner_field():
    """The white box a child's name is typed in."""
    W, H = size("corner_field.png")
    c = Canvas(W, H)
    c.rrect((2, 2, W - 2, H - 2), 14, fill=WHITE, outline=darker(w.CREAM, 0.6), width=3)
    return c.result()


def builders():
    b = {
        "Main_ms_bg.png": title_background,
        "Main_ms_Play.png": play_button,
        "MS_MoreGames.png": more_games,
        "Main_lvlbg.png": activity_background,
        "bg_main_ipad.png": number_menu_background,
        "btn_next.png": lambda: arrow_button("btn_next.png", w.GREEN, 1),
        "btn_prev.png": lambda: arrow_button("btn_prev.png", w.GREEN, -1),
        "Btn_back.png": back_button,
        "Btn_speaker.png": speaker_button,
    }
    for i in range(1, 5):
        b["main_lvl%d.png" % i] = lambda i=i: activity_tile(i)
    for i in range(1, 4):
        b["Setting_%d.png" % i] = lambda i=i: settings_button(i)
    for i in range(1, 9):
        b["Level_img_%d.png" % i] = lambda i=i: number_tile(i)
    b["gate_shade.png"] = gate_shade
    b["gate_panel.png"] = gate_panel
    for d in range(10):
        b["gate_key_%d.png" % d] = lambda d=d: gate_key(d)
    b["corner_panel.png"] = corner_panel
    b["corner_switch_on.png"] = lambda: corner_switch(True)
    b["corner_switch_off.png"] = lambda: corner_switch(False)
    for level in range(1, 5):
        b["corner_step_on_%d.png" % level] = lambda level=level: corner_step(level, True)
        b["corner_step_off_%d.png" % level] = lambda level=level: corner_step(level, False)
    b["corner_button.png"] = corner_button
    for n in range(1, len(CHILD_ANIMALS) + 1):
        b["corner_child_%d.png" % n] = lambda n=n: corner_child(n)
    for kind in CORNER_BARS:
        b["corner_bar_%s.png" % kind] = lambda kind=kind: corner_bar(kind)
    b["corner_star.png"] = corner_star
    b["corner_small_button.png"] = corner_small_button
    b["corner_field.png"] = corner_field
    return b

"""Checks that the sizes of sizes.py fit the screens' layouts.

Positions are the screens' own (design grid, y up, scale factors 1, centre anchors). A
touch lands on every node whose box holds it, so wherever a screen means two things to
be told apart (two answers, an answer and a button, two tracing areas) their boxes must
not meet; boxes that touch count as meeting. The label boxes come from the fonts the
pack ships (fonts.label_size).
"""

import fonts
from content import WORDS_LONG, WORDS_SHORT
from sizes import size

SQUEEZE = 0.9  # the two memory screens draw their layer this wide; boxes stay in layer units


class Box:
    def __init__(self, label, cx, cy, w, h):
        self.label = label
        self.x0, self.x1 = cx - w / 2, cx + w / 2
        self.y0, self.y1 = cy - h / 2, cy + h / 2

    def meets(self, other):
        return not (self.x1 < other.x0 or other.x1 < self.x0 or self.y1 < other.y0 or other.y1 < self.y0)

    def inside(self, x0, y0, x1, y1):
        return x0 <= self.x0 and self.x1 <= x1 and y0 <= self.y0 and self.y1 <= y1

    def __repr__(self):
        return "%s [%.0f..%.0f x %.0f..%.0f]" % (self.label, self.x0, self.x1, self.y0, self.y1)


def sprite(name, x, y, sx=1.0, sy=None, label=None):
    w, h = size(name)
    return Box(label or name, x, y, w * sx, h * (sx if sy is None else sy))


def label(font, px, text, x, y):
    w, h = fonts.label_size(font, px, text)
    return Box("%r in %s" % (text, font), x, y, w, h)


problems = []


def apart(*groups):
    """Every box of the groups stays clear of every other."""
    boxes = [b for g in groups for b in (g if isinstance(g, (list, tuple)) else [g])]
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            if a.meets(b):
                problems.append("%s meets %s" % (a, b))


def apart_between(group_a, group_b):
    for a in group_a:
        for b in group_b:
            if a.meets(b):
                problems.append("%s meets %s" % (a, b))


def on_screen(*boxes):
    for b in boxes:
        if not b.inside(0, 0, 1024, 768):
            problems.append("%s is not wholly on the screen" % b)


def settings_panel(offset_y):
    """The settings button and the level button, closed and opened out (105 to the
    right). The level button's tap reaches it only outside the settings button."""
    home = sprite("Setting_%d.png", 63, 646 + offset_y, label="settings button")
    opened = sprite("Setting_%d.png", 168, 646 + offset_y, label="level button, open")
    apart(home, opened)
    return [home, opened]


def title_screen():
    play = sprite("Main_ms_Play.png", 546, 256, 1.1)
    more = sprite("MS_MoreGames.png", 68, 702, 1.1, 1.05)
    apart(play, more)
    on_screen(more)


def activity_menu():
    tiles = [sprite("main_lvl%d.png", x, y, label="tile %d" % i)
             for i, (x, y) in enumerate([(304, 554), (713, 555), (311, 241), (725, 245)], 1)]
    back = sprite("Setting_2.png", 63, 702, 1.1, 1.05, label="back")
    apart(tiles, back)
    on_screen(*tiles)


def number_menu():
    places = [(293, 520), (730, 520), (295, 161), (730, 161)]
    tiles = [sprite("Level_img_%d.png", x, y, label="tile at %d,%d" % (x, y)) for x, y in places]
    arrows = [sprite("btn_next.png", 952, 328, 1.1), sprite("btn_prev.png", 51, 328, 1.1)]
    apart(tiles, arrows)
    apart_between(tiles, settings_panel(-15))
    on_screen(*tiles)


def learn_and_trace_numbers():
    back = sprite("Btn_back.png", 67, 635)
    arrows = [sprite("btn_next.png", 953, 280, 1.1), sprite("btn_prev.png", 74, 280, 1.1)]
    area = sprite("dummy_play.png", 482, 180, label="numeral tracing area")
    apart(back, arrows, area)
    on_screen(area)
    # The numeral's outline lies in the lower part of its picture, over the area.
    outline = sprite("traccing_%d.png", 480, 331)
    apart_between([outline], [back] + arrows)
    # Objects of the learn screen at their smallest spacing: nine at scale 0.4, three at 0.6.
    nine = [sprite("level1_obj_%d.png", x, y, 0.4) for x, y in
            [(503, 406), (642, 406), (790, 406), (508, 171), (639, 171), (790, 171), (500, 287), (642, 287), (790, 287)]]
    three = [sprite("level1_obj_%d.png", x, 266, 0.6) for x in (494, 660, 803)]
    apart(nine)
    apart(three)


def counting():
    buttons = [sprite("level2_num_btn.png", x, 96, label="answer %d" % k)
               for k, x in enumerate((210, 413, 614, 816), 1)]
    apart(buttons, sprite("Btn_back.png", 67, 635))
    items = [sprite("level2_obj_%d.png", x, y, 0.9) for x, y in
             [(228, 434), (362, 434), (501, 434), (647, 434), (787, 434), (227, 299), (359, 300), (499, 300), (644, 300)]]
    apart(items)


def balloons():
    """The balloons rise side by side at different speeds: they stay apart because they
    are narrower than the gaps between their columns."""
    columns = [sprite("balloon-%d.png", x, 300, label="balloon at x %d" % x) for x in (200, 364, 614, 779)]
    apart(columns, sprite("Btn_back.png", 67, 300, label="back button's column"))
    w, _ = size("balloon-%d.png")
    digit_w, _ = size("level3_%d.png")
    if digit_w / 2 + 25 > w / 2 + digit_w / 2:
        problems.append("two-digit numbers stick out of the balloons")


def comparison():
    homes = [sprite("sign_%d.png", x, 606, label="sign at %d" % x) for x in (482, 349, 630)]
    drop_line = sprite("round.png", 502, 281, 1, 0, label="drop line")
    apart(homes, drop_line, sprite("Btn_back.png", 67, 635))


def patterns():
    options = [sprite("level1_obj_%d.png", x, 96, 0.3, label="option %d" % k)
               for k, x in enumerate((210, 413, 614, 816), 1)]
    row = [sprite("level1_obj_%d.png", x, 368, 0.5) for x in (197, 332, 470, 630, 784)]
    apart(options)
    apart(row)


def ordering():
    slots = [sprite("level2_num_btn.png", x, 275 - 10, label="slot %d" % k)
             for k, x in enumerate((171, 392, 615, 838), 1)]
    tiles = [sprite("level3_%d.png", x, 96, label="tile %d" % k)
             for k, x in enumerate((210, 413, 614, 816), 1)]
    apart(slots, tiles, sprite("Btn_back.png", 67, 635))


def spelling_menu():
    cats = [sprite("level_%d.png", 519, 547, label="short words"), sprite("level_%d.png", 523, 387, label="long words")]
    apart(cats, sprite("Btn_back.png", 59, 611))


BOXES = {
    3: [(330, 77), (506, 79), (673, 82)],
    4: [(296, 76), (455, 78), (608, 80), (761, 83)],
    5: [(222, 75), (377, 78), (526, 78), (676, 76), (827, 79)],
    6: [(144, 79), (301, 78), (453, 79), (605, 79), (751, 78), (902, 82)],
}
SCATTER = {
    3: [(247, 155), (722, 250), (283, 305)],
    4: [(236, 300), (145, 155), (763, 187), (901, 94)],
    5: [(198, 292), (915, 163), (825, 302), (123, 137), (861, 444)],
    6: [(200, 249), (924, 376), (806, 281), (952, 97), (136, 378), (55, 292)],
}


def spelling_play():
    buttons = [sprite("Btn_back.png", 59, 611), sprite("PrevBtn.png", 99, 450, 1.1),
               sprite("NextBtn.png", 948, 450, 1.1)]
    apart(buttons, sprite("%s.png", 490, 416, label="word picture"))
    for word in sorted(set(WORDS_SHORT + WORDS_LONG)):
        n = len(word)
        boxes = [sprite("PlayArea_AlphabetBox.png", x, y, label="box %d of %s" % (k + 1, word))
                 for k, (x, y) in enumerate(BOXES[n])]
        apart(boxes)
        slots = [label("BradBunR.ttf", 80, ch, x, y) for ch, (x, y) in zip(word, BOXES[n])]
        apart(slots)
        for ch, (bx, by) in zip(word, BOXES[n]):
            letter = label("BradBunR.ttf", 80, ch, bx, by)
            box = sprite("PlayArea_AlphabetBox.png", bx, by)
            if not letter.inside(box.x0, box.y0, box.x1, box.y1):
                problems.append("%s does not fit its box in %s" % (letter, word))
        # Every letter can rest on any scatter place: none may lie on a button.
        for ch in set(word):
            resting = [label("BradBunR.ttf", 80, ch, x, y) for x, y in SCATTER[n]]
            apart_between(resting, buttons)


def memory_menu():
    targets = [sprite("play_target_%d.png", 500, y, label="board %d" % k)
               for k, y in enumerate((533, 417, 301, 183), 1)]
    apart(targets)
    apart_between(targets, settings_panel(60))


def memory_board():
    boards = {
        6: ([330, 499, 660], 421, 196),
        8: ([284, 435, 581, 729], 456, 244),
        12: ([160, 312, 455, 604, 753, 900], 446, 230),
    }
    back = sprite("Btn_back.png", 67, 646 + 60)
    for n, (xs, top, low) in boards.items():
        cards = [sprite("img_front.png", x, y + 80, label="card at %d,%d of %d" % (x, y, n))
                 for y in (top, low) for x in xs]
        apart(cards, back)
        for c in cards:  # on the screen once the layer is squeezed about the centre
            x0, x1 = 512 + (c.x0 - 512) * SQUEEZE, 512 + (c.x1 - 512) * SQUEEZE
            if x0 < 0 or x1 > 1024 or c.y0 < 0 or c.y1 > 768:
                problems.append("%s leaves the screen" % c)
    for name in ("img_abc_back_%d.png", "img_animal_back_%d.png"):
        if size(name) != size("img_front.png"):
            problems.append("%s and the card cover differ in size" % name)


PAGES = [
    {"A": (268, 492), "B": (423, 498), "C": (558, 497), "D": (719, 502),
     "E": (271, 292), "F": (424, 302), "G": (571, 303), "H": (727, 306)},
    {"I": (261, 480), "J": (433, 483), "K": (610, 487), "L": (770, 487),
     "M": (277, 264), "N": (464, 270), "O": (609, 274), "P": (764, 284)},
    {"Q": (248, 480), "R": (432, 482), "S": (588, 483), "T": (743, 492),
     "U": (258, 270), "V": (430, 273), "W": (608, 280), "X": (781, 284)},
    {"Y": (329, 431), "Z": (572, 439)},
]


def letter_menu():
    buttons = [sprite("lvl_btn_next.png", 928, 427), sprite("lvl_btn_Previous.png", 102, 435),
               sprite("Btn_back.png", 61, 704)]
    apart(buttons)
    for page in PAGES:
        letters = [label("MarkerFelt.ttf", 180, ch, x, y) for ch, (x, y) in page.items()]
        apart(letters, buttons)


def tracing_page():
    main = sprite("main_play_dummy.png", 223, 341, label="large area")
    small = [sprite("small_Dummy_1.png", 557, y, label="small area at %d" % y) for y in (565, 337)]
    cover = sprite("hideBottomWord.png", 522, 111, 1.2)
    field = Box("text field", 304, 738, 100, 60)
    back = sprite("plarea_Back.png", 53, 734)
    apart(main, small, cover, field, back)


def check_all():
    del problems[:]
    for check in (title_screen, activity_menu, number_menu, learn_and_trace_numbers, counting,
                  balloons, comparison, patterns, ordering, spelling_menu, spelling_play,
                  memory_menu, memory_board, letter_menu, tracing_page):
        check()
    if problems:
        raise SystemExit("the sizes do not fit the layouts:\n  " + "\n  ".join(problems))


if __name__ == "__main__":
    check_all()
    print("all layouts fit")

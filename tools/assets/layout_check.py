#!/usr/bin/python3
"""Checks on the running game that the touch areas its screens mean to keep apart never meet.

    tools/assets/layout_check.py [--game BINARY] [PACK]

The built game (BINARY, else $ORVIKIT_GAME, else build/release/orvikit of the checkout) is
played headless on PACK (default: the checkout's assets/) through every screen and the states
that matter: each page, each number, each word, each board, the settings panel open and closed,
the press animations of the buttons that stay on their screen. Its `dump` gives every node's box
in window design units, so the sizes of the pack's pictures and the boxes of its fonts are
checked where the game really puts them. A touch lands on every node whose box holds it, so
wherever a screen means two things to be told apart (two answers, an answer and a button, two
tracing areas) their boxes must not meet; boxes that touch count as meeting. Boxes are taken at
every frame in which the game takes touches, so pulsing buttons are seen at their largest.
Where a screen draws at random (counts, balloon numbers, scattered letters) the game is played
with several seeds or through many questions, and the check fails when a case it relies on never
came up. Only Python's standard library and the game are needed.
"""

import argparse
import fnmatch
import json
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from content import WORDS_LONG, WORDS_SHORT  # noqa: E402
from sizes import size  # noqa: E402

DEFAULT_GAME = os.path.join(ROOT, "build", "release", "orvikit")
DEFAULT_PACK = os.path.join(ROOT, "assets")
SCREEN_W, SCREEN_H = 1024, 768
FRAME = 1 / 60  # one frame of the driver's clock; `wait` rounds to whole frames
FADE = 1.0  # longer than a scene fade: a screen reached after it is the running one

# The word lengths whose scatter places the game keeps as its table gives them, some on a box
# or the picture (the fourth of six on the sixth box); those of longer words are the game's own
# and keep clear of both.
FIXED_SCATTER_LENGTHS = (3, 4, 5, 6)

# The activity menu's pictures that are not tiles.
ACTIVITY_BACKGROUND, ACTIVITY_BACK = "Main_lvlbg.png", "Setting_2.png"

# The dump shows a text field's drawn text; its touch area is the size the tracing screen gives
# it, about the same centre.
FIELD_TOUCH_SIZE = (100, 60)


class Box:
    def __init__(self, label, x0, y0, x1, y1):
        self.label = label
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    @staticmethod
    def of(node):
        name = node.get("image") if node["kind"] == "sprite" else repr(node.get("text", ""))
        return Box("%s #%d" % (name or node["kind"], node["id"]), *node["box"])

    @property
    def centre(self):
        return (self.x0 + self.x1) / 2, (self.y0 + self.y1) / 2

    def moved_to(self, label, cx, cy):
        w, h = self.x1 - self.x0, self.y1 - self.y0
        return Box(label, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)

    def meets(self, other):
        return not (self.x1 < other.x0 or other.x1 < self.x0 or self.y1 < other.y0 or other.y1 < self.y0)

    def inside(self, x0, y0, x1, y1):
        return x0 <= self.x0 and self.x1 <= x1 and y0 <= self.y0 and self.y1 <= y1

    def __repr__(self):
        return "%s [%.1f..%.1f x %.1f..%.1f]" % (self.label, self.x0, self.x1, self.y0, self.y1)


class Frame:
    """One dump of the running scene."""

    def __init__(self, dump):
        self.t = dump["t"]
        self.scene = dump["scene"]
        self.live = dump["input"] and not dump["fading"] and not dump["background"]
        self.nodes = dump["nodes"]

    def select(self, image=None, text=None, kind=None, visible=None, z=None, parent=None, shown=True,
               on_screen=False):
        """The nodes that match, in drawing order. `image` is a file name pattern. A node scaled
        to nothing (a box of one point) takes no touch and is left out unless `shown` is False;
        `on_screen` keeps only nodes whose box reaches into the window."""
        out = []
        for n in self.nodes:
            if image is not None and not fnmatch.fnmatchcase(n.get("image", ""), image):
                continue
            if image is not None and n["kind"] != "sprite":
                continue
            if text is not None and n.get("text") != text:
                continue
            if kind is not None and n["kind"] != kind:
                continue
            if visible is not None and n["visible"] != visible:
                continue
            if z is not None and n["z"] != z:
                continue
            if parent is not None and n["parent"] != parent:
                continue
            x0, y0, x1, y1 = n["box"]
            if shown and x0 == x1 and y0 == y1:
                continue
            if on_screen and not Box.of(n).meets(Box("window", 0, 0, SCREEN_W, SCREEN_H)):
                continue
            out.append(n)
        return out

    def boxes(self, **how):
        return [Box.of(n) for n in self.select(**how)]

    def one(self, **how):
        found = self.select(**how)
        if len(found) != 1:
            raise SystemExit("%s at %.2f s: %d nodes match %s, not one" % (self.scene, self.t, len(found), how))
        return found[0]


class Game:
    """The built game, headless, driven one command at a time."""

    def __init__(self, binary, pack, seed):
        self.errors = tempfile.TemporaryFile(mode="w+")
        self.proc = subprocess.Popen([binary, "--headless", "--assets", pack, "--seed", str(seed)],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.errors,
                                     text=True, bufsize=1)
        self.seed = seed
        self.asset_errors = set()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close(check=exc[0] is None)

    def fail(self, what):
        self.proc.kill()
        self.proc.wait()
        self.errors.seek(0)
        tail = self.errors.read().strip().splitlines()[-5:]
        raise SystemExit("the game (seed %d) %s%s" % (self.seed, what, "".join("\n  " + t for t in tail)))

    def send(self, line):
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            self.fail("stopped before %r" % line)

    def answer(self, command):
        self.send(command)
        line = self.proc.stdout.readline()
        if not line:
            self.fail("gave no answer to %r" % command)
        return json.loads(line)

    def dump(self):
        return Frame(self.answer("dump"))

    def wait(self, seconds):
        self.send("wait %r" % seconds)

    def frames(self, seconds):
        """A dump after every frame for `seconds`, only those in which touches are taken."""
        out = []
        for _ in range(max(1, round(seconds * 60))):
            self.wait(FRAME)
            frame = self.dump()
            if frame.live:
                out.append(frame)
        return out

    def tap(self, node):
        x0, y0, x1, y1 = node["box"]
        self.send("tap %r %r" % ((x0 + x1) / 2, (y0 + y1) / 2))

    def reach(self, scene, wait=FADE):
        """Waits out the fade; the running screen must be `scene`."""
        self.wait(wait)
        frame = self.dump()
        if frame.scene != scene:
            self.fail("shows %s where %s was expected" % (frame.scene, scene))
        return frame

    def open_activity(self, tile, scene):
        """From the start: the title screen's play button, then activity tile `tile` (1 is the
        first in drawing order)."""
        title = self.reach("MainScreenView")
        self.tap(title.one(image="Main_ms_Play.png"))
        menu = self.reach("All_LevelScreen")
        self.tap(activity_tiles(menu)[tile - 1])
        return self.reach(scene)

    def open_exercise(self, tile, scene):
        """Number exercise `tile` (1..8) of the number menu, turning to its second page for 5..8."""
        menu = self.open_activity(4, "LevelScreenMath")
        if tile > 4:
            self.tap(menu.one(image="btn_next.png"))
            self.wait(0.5)
            menu = self.dump()
        self.tap(menu.one(image="Level_img_%d.png" % tile))
        return self.reach(scene, 0.1)

    def close(self, check=True):
        if self.proc.poll() is None:
            events = self.answer("events")["events"] if check else []
            self.asset_errors |= {"%s (%s)" % (e["file"], e["what"]) for e in events if e["kind"] == "asset_error"}
            self.send("quit")
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass  # the game is gone: its status, or the failure that stopped it, tells why
        self.proc.stdout.close()
        status = self.proc.wait()
        if check and status != 0:
            self.fail("ended with status %d" % status)
        self.errors.close()
        if self.asset_errors:
            raise SystemExit("the pack lacks or cannot read: " + ", ".join(sorted(self.asset_errors)))


class Report:
    """Problems found, each pair of nodes once, as the first frame showed it."""

    def __init__(self):
        self.problems = {}

    def add(self, frame, what, key=None):
        self.problems.setdefault((frame.scene, key or what), "%s at %.2f s: %s" % (frame.scene, frame.t, what))

    def meet(self, frame, a, b):
        if a.meets(b):
            self.add(frame, "%s meets %s" % (a, b), (a.label, b.label))

    def apart(self, frame, *groups):
        """Every box of the groups stays clear of every other."""
        boxes = [b for g in groups for b in (g if isinstance(g, list) else [g])]
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                self.meet(frame, a, b)

    def apart_between(self, frame, group_a, group_b):
        for a in group_a:
            for b in group_b:
                self.meet(frame, a, b)

    def on_screen(self, frame, boxes):
        for b in boxes:
            if not b.inside(0, 0, SCREEN_W, SCREEN_H):
                self.add(frame, "%s is not wholly on the screen" % b, b.label)

    def require(self, frame, seen, what):
        if not seen:
            self.add(frame, "the tour never showed %s" % what)

    def text(self):
        return "\n  ".join(self.problems.values())


def panel(frame):
    """The settings button and the level button under it, or beside it once opened."""
    return [Box.of(frame.one(image="Setting_1.png")), Box.of(frame.one(image="Setting_3.png"))]


def open_panel(game, frame):
    """Opens the settings panel and waits until it takes touches again."""
    game.tap(frame.one(image="Setting_1.png"))
    game.wait(1.0)
    return game.dump()


def title_screen(game, report):
    game.reach("MainScreenView")
    for f in game.frames(4.8):  # one round of the play button's bounces and hops
        more = Box.of(f.one(image="MS_MoreGames.png"))
        report.apart(f, Box.of(f.one(image="Main_ms_Play.png")), more)
        report.on_screen(f, [more])
    # The grown-up's gate: its keys apart and on its panel, which leaves the more-games button
    # outside, where a tap closes the gate.
    game.tap(game.dump().one(image="MS_MoreGames.png"))
    for f in game.frames(0.2):
        panel_box = Box.of(f.one(image="gate_panel.png"))
        keys = f.boxes(image="gate_key_*.png")
        report.apart(f, keys)
        report.apart(f, panel_box, Box.of(f.one(image="MS_MoreGames.png")))
        for key in keys:
            if not key.inside(panel_box.x0, panel_box.y0, panel_box.x1, panel_box.y1):
                report.add(f, "%s is not on the gate's panel %s" % (key, panel_box), key.label)
    game.send("back")
    # The grown-ups' corner behind the gate: each row's title, switch and volume steps and the
    # two buttons apart and on its board. The gate writes the digits it asks for to the log.
    game.answer("events")
    game.tap(game.dump().one(image="MS_MoreGames.png"))
    asks = [e["text"] for e in game.answer("events")["events"] if e["kind"] == "log" and e["tag"] == "GrownUpGate"]
    gate = game.dump()
    for digit in asks[-1].split()[1:]:
        game.tap(gate.one(image="gate_key_%s.png" % digit))
    game.wait(0.1)
    f = game.dump()
    board = Box.of(f.one(image="corner_panel.png"))
    buttons = f.boxes(image="corner_button.png") + f.boxes(image="corner_small_button.png")
    titles = [b for b in f.boxes(kind="label", parent=f.one(image="corner_panel.png")["parent"])
              if not any(b.inside(k.x0, k.y0, k.x1, k.y1) for k in buttons)]
    controls = titles + f.boxes(image="corner_switch_*.png") + f.boxes(image="corner_step_*.png") + buttons
    report.apart(f, controls)
    for box in controls:
        if not box.inside(board.x0, board.y0, board.x1, board.y1):
            report.add(f, "%s is not on the corner's board %s" % (box, board), box.label)
    # Its children's board with all four children, and a child's report: every picture, name box
    # and button apart and on the board.
    game.tap(f.one(image="corner_small_button.png"))
    game.wait(0.1)
    for name in ("Ada", "Ben", "Cleo", "Dev"):
        game.tap(game.dump().select(image="corner_button.png")[-2])  # the board's Add a child
        game.wait(0.1)
        game.send("text " + name)
        game.send("tap 512 170")
        game.wait(0.1)
    for what in ("children", "report"):
        f = game.dump()
        panels = f.select(image="corner_panel.png")
        board = Box.of(panels[-1])
        controls = [Box.of(n) for n in f.nodes if n.get("image", "").startswith(("corner_child_", "corner_field",
                                                                                   "corner_small_button",
                                                                                   "corner_button"))
                    and n["id"] > panels[-1]["id"]]
        report.apart(f, controls)
        for box in controls:
            if not box.inside(board.x0, board.y0, board.x1, board.y1):
                report.add(f, "%s is not on the %s board %s" % (box, what, board), box.label)
        if what == "children":
            game.tap([n for n in f.select(image="corner_small_button.png") if n["id"] > panels[-1]["id"]][0])
            game.wait(0.1)
    game.send("back")
    game.send("back")
    game.send("back")


def activity_tiles(frame):
    """The activity menu's tiles, whatever pictures they show: every sprite on the menu's layer
    but its background and its back button, in drawing order."""
    menu = frame.one(kind="layer")
    return [n for n in frame.select(kind="sprite", parent=menu["id"])
            if n["image"] not in (ACTIVITY_BACKGROUND, ACTIVITY_BACK)]


def activity_menu(game, report):
    title = game.reach("MainScreenView")
    game.tap(title.one(image="Main_ms_Play.png"))
    game.reach("All_LevelScreen")
    for f in game.frames(2.4):  # one round of the back button's resting pulse
        tiles = [Box.of(n) for n in activity_tiles(f)]
        report.apart(f, tiles, Box.of(f.one(image=ACTIVITY_BACK)))
        report.on_screen(f, tiles)


def number_menu(game, report):
    def check(frames):
        for f in frames:
            tiles = f.boxes(image="Level_img_*.png")
            report.apart(f, tiles, f.boxes(image="btn_next.png"), f.boxes(image="btn_prev.png"))
            report.apart_between(f, tiles, panel(f))
            report.on_screen(f, tiles)

    game.open_activity(4, "LevelScreenMath")
    check(game.frames(0.2))
    for arrow in ("btn_next.png", "btn_prev.png"):  # each page, the arrow pulsing as it turns
        game.tap(game.dump().one(image=arrow))
        check(game.frames(0.5))
    menu = open_panel(game, game.dump())
    for f in game.frames(0.2):
        report.apart(f, panel(f))
    check([menu])


def back_and_arrows(frame):
    return [Box.of(frame.one(image="Btn_back.png")), Box.of(frame.one(image="btn_next.png")),
            Box.of(frame.one(image="btn_prev.png"))]


def step_numbers(game, check):
    """Numbers 1 to 9 with the next arrow and back to 1 with the previous one, each while its
    arrow pulses."""
    check(game.frames(0.2))
    for arrow in ["btn_next.png"] * 8 + ["btn_prev.png"] * 8:
        game.tap(game.dump().one(image=arrow))
        check(game.frames(0.45))


def learn_numbers(game, report):
    game.open_exercise(1, "Learn_view")
    counts = set()

    def check(frames):
        for f in frames:
            report.apart(f, back_and_arrows(f))
            objects = f.boxes(image="level1_obj_*.png")
            counts.add(len(objects))
            report.apart(f, objects)

    step_numbers(game, check)
    frame = game.dump()
    report.require(frame, counts == set(range(1, 10)), "every count of objects from 1 to 9")


def trace_numbers(game, report):
    game.open_exercise(8, "Traccing_view")
    outlines = set()

    def check(frames):
        for f in frames:
            buttons = back_and_arrows(f)
            area = Box.of(f.one(image="dummy_play.png"))
            report.apart(f, buttons, area)
            report.on_screen(f, [area])
            # The numeral's outline lies in the lower part of its picture, over the area.
            outline = f.one(image="traccing_*.png")
            outlines.add(outline["image"])
            report.apart_between(f, [Box.of(outline)], buttons)

    step_numbers(game, check)
    report.require(game.dump(), len(outlines) == 9, "the outlines of all nine numerals")


def counting(game, report):
    """Answers question after question, first once wrongly (the wrong button pulses), until the
    board has shown every count."""
    frame = game.open_exercise(2, "Count_view")
    counts = set()
    for _ in range(40):
        game.wait(0.8)  # the items grow, then the buttons
        frame = game.dump()
        items = frame.select(image="level2_obj_*.png")
        counts.add(len(items))
        buttons = frame.select(image="level2_num_btn.png")
        answer = "level2_%d.png" % len(items)
        right = [b for b in buttons if frame.select(image=answer, parent=b["id"])]
        wrong = [b for b in buttons if b not in right]
        frames = [frame]
        if wrong:
            game.tap(wrong[0])
            frames += game.frames(0.6)
        for f in frames:
            report.apart(f, f.boxes(image="level2_num_btn.png"), Box.of(f.one(image="Btn_back.png")))
            report.apart(f, f.boxes(image="level2_obj_*.png"))
        if not right:
            report.add(frame, "no button shows the count %d" % len(items))
            break
        game.tap(right[0])
        game.wait(1.0)
        if 9 in counts:
            break
    return counts


def balloons(game, report, tile, scene, seen):
    """The balloons rise side by side at different speeds: they stay apart because each one's
    column, all the places it passes, is clear of the others' and of the back button's."""
    game.open_exercise(tile, scene)
    columns = {}
    for _ in range(2 * 9 * 60):  # two questions, every frame, whether or not touches are taken
        game.wait(FRAME)
        f = game.dump()
        for b in f.select(image="balloon-*.png"):
            box = Box.of(b)
            col = columns.setdefault(b["id"], Box(box.label + " column", box.x0, 0, box.x1, SCREEN_H))
            col.x0, col.x1 = min(col.x0, box.x0), max(col.x1, box.x1)
            digits = f.select(image="level3_*.png", parent=b["id"], visible=True)
            seen.add(len(digits))
            for d in digits:  # a number of two digits stands on its balloon: neither digit's middle leaves it
                cx, _ = Box.of(d).centre
                if not box.x0 <= cx <= box.x1:
                    report.add(f, "%s sticks out of %s" % (Box.of(d), box), (d["id"], b["id"]))
    back = Box.of(f.one(image="Btn_back.png"))
    report.apart(f, list(columns.values()), Box("back button's column", back.x0, 0, back.x1, SCREEN_H))


def comparison(game, report):
    game.open_exercise(5, "Compair_view")
    for f in game.frames(0.2):
        # The drop target is flattened to a line across the sign plate.
        drop = Box.of(f.one(image="round.png", shown=False))
        report.apart(f, f.boxes(image="sign_*.png"), drop, Box.of(f.one(image="Btn_back.png")))


def patterns(game, report):
    """The options on their buttons and the pattern row above them, over a few questions, each
    answered with the option showing the row's first picture."""
    game.open_exercise(6, "Pattern_view")
    for _ in range(3):
        frames = game.frames(0.3)
        for f in frames:
            report.apart(f, f.boxes(image="level1_obj_*.png", z=0))
            report.apart(f, f.boxes(image="level1_obj_*.png", z=20))
        last = frames[-1]
        first = last.select(image="level1_obj_*.png", z=20)[0]["image"]
        game.tap(last.select(image=first, z=0)[0])
        game.wait(1.2)


def ordering(game, report):
    game.open_exercise(7, "Arrangement_view")
    game.wait(0.8)  # the fruits grow, then the slots and the tiles
    for f in game.frames(0.3):
        report.apart(f, f.boxes(image="level2_num_btn.png"), f.boxes(image="level3_*.png"),
                     Box.of(f.one(image="Btn_back.png")))


def spelling_menu(game, report):
    game.open_activity(3, "LevelScreenSpellingLearn")
    for f in game.frames(0.6):
        report.apart(f, f.boxes(image="level_*.png"), Box.of(f.one(image="Btn_back.png")))


def spelling_play(game, report, category):
    """Every word of the category, its letters scattered; each letter is checked at every place
    a letter of its word can be scattered to."""
    menu = game.open_activity(3, "LevelScreenSpellingLearn")
    game.tap(menu.one(image="level_%d.png" % category))
    game.reach("PlayAreaSpelling")
    words = []
    while True:
        game.wait(1.5)  # the letters fly to their scatter places
        f = game.dump()
        slots = f.select(kind="label", visible=False)
        letters = f.select(kind="label", visible=True)
        word = "".join(s["text"] for s in slots)
        words.append(word)
        buttons = [Box.of(f.one(image="Btn_back.png")), Box.of(f.one(image="PrevBtn.png")),
                   Box.of(f.one(image="NextBtn.png"))]
        report.apart(f, buttons, Box.of(f.one(image=word + ".png")))
        boxes = f.boxes(image="PlayArea_AlphabetBox.png")
        report.apart(f, boxes)
        slot_boxes = [Box.of(s) for s in slots]
        report.apart(f, slot_boxes)
        if len(boxes) != len(slots):
            report.add(f, "%s has %d boxes for %d letters" % (word, len(boxes), len(slots)))
        for letter, box in zip(slot_boxes, boxes):
            if not letter.inside(box.x0, box.y0, box.x1, box.y1):
                report.add(f, "%s does not fit %s in %s" % (letter, box, word))
        places = [Box.of(n).centre for n in letters]
        for n in letters:
            resting = [Box.of(n).moved_to("%r of %s at %.0f,%.0f" % (n["text"], word, x, y), x, y) for x, y in places]
            report.apart_between(f, resting, buttons)
            if len(word) not in FIXED_SCATTER_LENGTHS:
                # No letter rests in a box, where it would look placed, or over the picture.
                report.apart_between(f, resting, boxes + [Box.of(f.one(image=word + ".png"))])
        nxt = f.one(image="NextBtn.png")
        if nxt["opacity"] != 255:
            return words
        game.tap(nxt)


def memory_menu(game, report):
    menu = game.open_activity(1, "Level_screenMindGame")
    for f in game.frames(3.5) + [open_panel(game, menu)]:
        targets = f.boxes(image="play_target_*.png")
        report.apart(f, targets)
        report.apart_between(f, targets, panel(f))
    for f in game.frames(0.2):
        report.apart(f, panel(f))


def memory_board(game, report, board):
    """The cards of the board, and each dealt picture under its card's cover, which a turned
    card shows in the cover's touch area."""
    menu = game.open_activity(1, "Level_screenMindGame")
    game.tap(menu.one(image="play_target_%d.png" % board))
    game.reach("playAreaMindGame")
    for f in game.frames(0.3):
        cards = f.boxes(image="img_front.png")
        report.apart(f, cards, Box.of(f.one(image="Btn_back.png")))
        report.on_screen(f, cards)
        pictures = f.boxes(image="img_*_back_*.png")
        if len(pictures) != len(cards):
            report.add(f, "%d pictures dealt for %d cards" % (len(pictures), len(cards)))
        for card, picture in zip(cards, pictures):
            if (picture.x0, picture.y0, picture.x1, picture.y1) != (card.x0, card.y0, card.x1, card.y1):
                report.add(f, "%s is not the size of its cover %s" % (picture, card), picture.label.split()[0])


def letter_menu(game, report):
    """Its four pages; the letters of the other pages wait outside the window."""
    game.open_activity(2, "Level_screenTraceWords")
    letters = set()
    for turn in range(4):
        for f in game.frames(0.45):
            buttons = [Box.of(f.one(image="lvl_btn_next.png")), Box.of(f.one(image="lvl_btn_Previous.png")),
                       Box.of(f.one(image="Btn_back.png"))]
            page = f.select(kind="label", on_screen=True)
            letters |= {n["text"] for n in page}
            report.apart(f, buttons)
            report.apart(f, [Box.of(n) for n in page], buttons)
        if turn < 3:
            game.tap(game.dump().one(image="lvl_btn_next.png"))
    report.require(game.dump(), letters == set("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "every letter from A to Z")


def tracing_page(game, report):
    menu = game.open_activity(2, "Level_screenTraceWords")
    game.tap(menu.one(kind="label", text="A"))
    game.reach("playArea", 1.5)
    for f in game.frames(0.2):
        field = f.one(kind="textfield")
        cx, cy = Box.of(field).centre
        w, h = FIELD_TOUCH_SIZE[0] * field["sx"], FIELD_TOUCH_SIZE[1] * field["sy"]
        touch = Box("text field's touch area", cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)
        report.apart(f, Box.of(f.one(image="main_play_dummy.png")), f.boxes(image="small_Dummy_1.png"),
                     Box.of(f.one(image="hideBottomWord.png")), touch, Box.of(f.one(image="plarea_Back.png")))


def card_pictures():
    """Every card picture has the cover's size, so a turned card covers the same touch area."""
    return ["%s and the card cover differ in size" % name
            for name in ("img_abc_back_%d.png", "img_animal_back_%d.png") if size(name) != size("img_front.png")]


def find_game(binary=None):
    """The game binary to play: the one named, else $ORVIKIT_GAME, else the release build."""
    binary = binary or os.environ.get("ORVIKIT_GAME") or DEFAULT_GAME
    if not (os.path.isfile(binary) and os.access(binary, os.X_OK)):
        raise SystemExit("no built game at %s: the layout check plays the game; build it first "
                         "(cmake --preset release && cmake --build --preset release) or name it "
                         "with --game or ORVIKIT_GAME" % binary)
    return binary


def check_all(pack=DEFAULT_PACK, binary=None):
    binary = find_game(binary)
    pack = os.path.abspath(pack)
    report = Report()

    def play(seed, tour, *args):
        with Game(binary, pack, seed) as game:
            return tour(game, report, *args)

    for tour in (title_screen, activity_menu, number_menu, learn_numbers, trace_numbers, comparison,
                 patterns, ordering, spelling_menu, memory_menu, letter_menu, tracing_page):
        play(1, tour)
    for board in (1, 2, 3, 4):
        for seed in (1, 2, 3):  # other pictures in other arrangements
            play(seed, memory_board, board)
    words = {1: play(1, spelling_play, 1), 2: play(1, spelling_play, 2)}

    counts = set()
    for seed in (1, 2, 3):
        counts |= play(seed, counting)
    digits = set()
    for seed in (1, 2):
        play(seed, balloons, 3, "Addition_view", digits)
        play(seed, balloons, 4, "Substraction_view", set())

    problems = card_pictures()
    if 9 not in counts:
        problems.append("Count_view: the tour never showed nine items to count")
    if 2 not in digits:
        problems.append("Addition_view: the tour never showed a sum of two digits")
    for category, listed in ((1, WORDS_SHORT), (2, WORDS_LONG)):
        if words[category] != listed:
            problems.append("PlayAreaSpelling: list %d shows %s, the pack is made for %s"
                            % (category, " ".join(words[category]), " ".join(listed)))
    if report.problems:
        problems.append(report.text())
    if problems:
        raise SystemExit("the pack's pictures and fonts do not fit the screens' layouts:\n  " + "\n  ".join(problems))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("pack", nargs="?", default=DEFAULT_PACK, help="the asset pack to check")
    ap.add_argument("--game", help="the built game binary")
    args = ap.parse_args()
    check_all(args.pack, args.game)
    print("all layouts fit")


if __name__ == "__main__":
    main()

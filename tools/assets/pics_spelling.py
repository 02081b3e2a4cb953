"""Pictures of the spelling menu and the spelling play area.

The menu's six animal figures carry small overlays as children, placed at fixed points
of each figure's picture (in the figure's own pixels, origin at its lower-left corner):
closed eyelids that blink over animals 3 to 6, an ear that twitches behind the cow and a
mouth that opens on the pig. Each figure is therefore built around those points: the
emoji is scaled and placed so that its eyes (or ear) fall on them, and every overlay is
cut from the finished figure and painted, so that it matches the figure exactly.
"""

import collections
import math

from PIL import Image, ImageDraw

import creatures
import paint
import widgets as w
from content import NUMBER_WORDS, WORD_EMOJI, WORDS_LONG, WORDS_SHORT
from paint import WHITE, Canvas, darker
from pics_menus import sky_scene
from sizes import size

# Eye centres and radii in emoji pixels (found by looking at them).
EYES = {
    "1F437": [((33.1, 54.9), (6.5, 8.0)), ((86.2, 55.0), (6.5, 8.0))],  # pig
    "1F992": [((17.6, 18.0), (6.0, 5.0))],                                # giraffe
    "1F989": [((28.1, 34.6), (9.5, 9.5)), ((57.6, 35.5), (9.5, 9.5))],  # owl
    "1F418": [((36.8, 40.7), (4.5, 4.5))],                                # elephant
}

# figure -> emoji, scale, the emoji point that lands on the overlay point, overlay point
# (figure pixels from the lower-left), overlays; a mirrored emoji faces the other way.
# Every figure is whole on the screen but the cow, whose body runs off its bottom: the
# giraffe's hooves stay above the bottom edge, and the elephant, which stands at the right
# edge with only the left half of its picture on the screen, is a small one looking in.
FIGURES = {
    1: dict(seq="1F425", scale=1.0, anchor=(60, 57), point=(65, 74)),
    2: dict(seq="1F42E", scale=1.75, anchor=(104, 23), point=(196, 231), ear="Cow-ear-%d.png"),
    3: dict(seq="1F437", scale=2.0, eyes=(152, 197), lip=(131, 129)),
    4: dict(seq="1F992", scale=1.9, eyes=(121, 272)),
    5: dict(seq="1F989", scale=1.5, eyes=(91, 231)),
    6: dict(seq="1F418", scale=0.52, eyes=(62, 166), mirror=True),
}

# The cow's right ear, cut from its face to be shown (and moved) on its own.
COW_EAR = [(88, 12), (87, 2), (126, 2), (126, 40), (99, 40)]
COW_EAR_PIVOT = (93, 30)  # where the ear joins the head
COW_EAR_TURN = 18         # degrees the ear flicks up in its second frame


def eyes(i):
    """Figure i's eyes as they lie in its (perhaps mirrored) emoji."""
    f = FIGURES[i]
    w, _ = paint.emoji_size(f["seq"])
    if not f.get("mirror"):
        return EYES[f["seq"]]
    return [((w - x, y), r) for (x, y), r in EYES[f["seq"]]]


def eye_mid(i):
    pts = [c for c, _ in eyes(i)]
    return (sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts))


def fur_colour(em, centre, radius):
    """The most common light colour on a ring just outside an eye."""
    px = em.load()
    seen = collections.Counter()
    cx, cy = centre
    for k in range(72):
        a = math.radians(k * 5)
        for grow in (2.0, 3.0, 4.0):
            x = round(cx + (radius[0] + grow) * math.cos(a))
            y = round(cy + (radius[1] + grow) * math.sin(a))
            if 0 <= x < em.width and 0 <= y < em.height:
                r, g, b, al = px[x, y]
                if al > 250 and r * 0.3 + g * 0.59 + b * 0.11 > 90:
                    seen[(r, g, b)] += 1
    return seen.most_common(1)[0][0] + (255,)


def placement(i):
    """Top-left corner (figure pixels, y down) and scale of figure i's emoji."""
    f = FIGURES[i]
    W, H = size("ms_animal_%d.png" % i)
    if "eyes" in f:
        anchor, point = eye_mid(i), f["eyes"]
    else:
        anchor, point = f["anchor"], f["point"]
    s = f["scale"]
    return (point[0] - anchor[0] * s, (H - point[1]) - anchor[1] * s), s


def _ear_mask(size, k, grow=0.0):
    """The cow's ear as a mask over its emoji drawn at k image pixels per emoji pixel,
    grown by `grow` emoji pixels all round."""
    cut = Image.new("L", size)
    pts = [(x * k, y * k) for x, y in COW_EAR]
    d = ImageDraw.Draw(cut)
    d.polygon(pts, fill=255)
    if grow:
        d.line(pts + pts[:1], fill=255, width=round(2 * grow * k), joint="curve")
    return cut


def _emoji_for(i, k, part="figure"):
    """Figure i's emoji at k image pixels per emoji pixel: mirrored where it faces the
    other way; the cow without its ear ("figure") or the ear alone ("ear")."""
    em = paint.emoji(FIGURES[i]["seq"], k)
    if FIGURES[i].get("mirror"):
        em = em.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
    if i == 2:
        # The ear reaches a little over the head it is cut from: over the same pixels of
        # the head it shows no seam, and moved it still covers the cut.
        none = Image.new("L", em.size)
        alpha = em.getchannel("A")
        if part == "figure":
            em.putalpha(Image.composite(none, alpha, _ear_mask(em.size, k)))
        else:
            em.putalpha(Image.composite(alpha, none, _ear_mask(em.size, k, grow=2)))
    return em


def _put(c, im, x, y):
    """Lays an image over a canvas with its corner at (x, y) in final pixels."""
    c.put(im, round(x * paint.SS), round(y * paint.SS))


def figure(i):
    W, H = size("ms_animal_%d.png" % i)
    (ox, oy), s = placement(i)
    w, h = paint.emoji_size(FIGURES[i]["seq"])
    c = Canvas(W, H)
    if i == 2:  # a cow's body under the face, running off the bottom of the screen
        face_bottom = oy + h * s
        body = (W / 2 - 92, face_bottom - 60, W / 2 + 92, H + 120)
        c.ellipse(body, fill=(236, 236, 236, 255))
        c.ellipse((W / 2 - 70, face_bottom - 10, W / 2 - 10, face_bottom + 45), fill=(184, 132, 92, 255))
        c.ellipse((W / 2 + 30, face_bottom + 20, W / 2 + 88, face_bottom + 90), fill=(184, 132, 92, 255))
    _put(c, _emoji_for(i, s * paint.SS), ox, oy)
    return c.result()


def overlay_box(i, name, point):
    """The rectangle of figure i (pixels, y down) that an overlay centred on the given
    point (pixels from the lower-left) covers."""
    W, H = size("ms_animal_%d.png" % i)
    ow, oh = size(name)
    x, y = point[0] - ow / 2, (H - point[1]) - oh / 2
    return x, y, ow, oh


def _patch(i, box):
    """The figure's own pixels under an overlay, so that an overlay changes only what
    is painted on it."""
    x0, y0, ow, oh = (paint.px(round(v)) for v in box)
    return figure(i).crop((x0, y0, x0 + ow, y0 + oh))


def eyelids(i):
    """The figure's eyes shut: lids in its fur colour with a lash line on each eye."""
    f = FIGURES[i]
    box = overlay_box(i, "img_eyeBlink_%d.png" % i, f["eyes"])
    (ox, oy), s = placement(i)
    em = _emoji_for(i, 1.0)
    lids = Canvas(box[2], box[3])
    for (ex, ey), (rx, ry) in eyes(i):
        cx, cy = ox + ex * s - box[0], oy + ey * s - box[1]
        lid = fur_colour(em, (ex, ey), (rx, ry))
        rx, ry = (rx + 1.5) * s, (ry + 1.5) * s
        lids.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=lid)
        lids.arc((cx - rx * 0.85, cy - ry * 0.9, cx + rx * 0.85, cy + ry * 0.55), 20, 160,
                 darker(lid, 0.35), max(1.5, rx * 0.22))
    im = _patch(i, box)
    im.alpha_composite(lids.result())
    return im


def cow_ear(frame):
    f = FIGURES[2]
    name = "Cow-ear-%d.png" % frame
    x0, y0, ow, oh = overlay_box(2, name, f["point"])
    (ox, oy), s = placement(2)
    c = Canvas(ow, oh)
    _put(c, _emoji_for(2, s * paint.SS, part="ear"), ox - x0, oy - y0)
    im = c.result()
    if frame == 2:
        px, py = ox + COW_EAR_PIVOT[0] * s - x0, oy + COW_EAR_PIVOT[1] * s - y0
        im = im.rotate(COW_EAR_TURN, resample=Image.BICUBIC, center=(px * paint.SCALE, py * paint.SCALE))
    return im


def pig_mouth(frame):
    """The pig's smile (frame 1, its own pixels) and the same smile opened wide."""
    box = overlay_box(3, "Pig-lip-%d.png" % frame, FIGURES[3]["lip"])
    im = _patch(3, box)
    if frame == 2:
        (ox, oy), s = placement(3)
        # The emoji's smile runs from x 33 to 85 at y 74..85 of its picture.
        l, t = ox + 36 * s - box[0], oy + 75 * s - box[1]
        r, b = ox + 83 * s - box[0], oy + 96 * s - box[1]
        m = Canvas(box[2], box[3])
        m.ellipse((l, t - 8, r, b), fill=(255, 212, 178, 255))
        m.chord((l + 6, t - 4, r - 6, b), 0, 180, fill=(120, 30, 40, 255))
        m.ellipse((l + 30, (t + b) / 2 + 2, r - 30, b - 2), fill=(240, 110, 130, 255))
        m.line([(l + 2, t + 4), (r - 2, t + 4)], fill=(40, 40, 50, 255), width=5)
        im.alpha_composite(m.result())
    return im


# --- spelling menu ---------------------------------------------------------------------

def menu_background():
    c = sky_scene(clouds=((150, 110, 0.9), (420, 70, 0.7), (700, 130, 0.8)))
    c.rect((0, 680, 1024, 768), fill=(96, 178, 72, 255))
    for x in range(6, 1024, 22):  # a fringe of grass blades along the top of the lawn
        c.polygon([(x, 684), (x + 9, 664 - (x * 7) % 13), (x + 18, 684)], fill=(96, 178, 72, 255))
    return c.result()


def category_panel():
    W, H = size("leve_pannel.png")
    return w.board(W, H, fill=(240, 214, 170, 255), rim=w.WOOD, radius=30, rim_w=8)


# The menu lays each category button over its wooden panel a little off centre: the
# panels' centres fall at these points of the buttons' pictures (pixels, y down).
PANEL_CENTRE_IN_BUTTON = [(223, 51), (219, 54)]


def category(j):
    """A category button drawn as a face inside its panel's rim (the panel is 500 x 150
    and its rim 10 wide): the face is centred on the panel, not on the picture, whose
    full size stays the touch area."""
    W, H = size("level_%d.png")
    colour = [w.GREEN, w.BLUE][j - 1]
    word = ["Short words", "Long words"][j - 1]
    pics = [["1F42E", "1F437", "1F989"], ["1F412", "1F34E", "1F407"]][j - 1]
    pw, ph = size("leve_pannel.png")
    cx = sum(p[0] for p in PANEL_CENTRE_IN_BUTTON) / 2
    cy = sum(p[1] for p in PANEL_CENTRE_IN_BUTTON) / 2
    fw, fh = pw - 2 * 10 - 2 * 16, ph - 2 * 10 - 2 * 14 - 6
    x0, y0, x1, y1 = cx - fw / 2, cy - fh / 2, cx + fw / 2, cy + fh / 2
    c = Canvas(W, H)
    c.rrect((x0, y0 + 4, x1, y1 + 4), 24, fill=darker(colour, 0.7))
    c.rrect((x0, y0, x1, y1), 24, fill=colour)
    c.rrect((x0 + 9, y0 + 8, x0 + 170, y1 - 8), 16, fill=WHITE)
    for k, seq in enumerate(pics):
        c.emoji(seq, x0 + 37 + k * 52, cy, 48)
    c.text_fit(((x0 + 170 + x1) / 2, cy), word, paint.READER_BOLD, 40, x1 - x0 - 196, fill=WHITE,
               stroke=3, stroke_fill=darker(colour, 0.6))
    return c.result()


# --- spelling play area ----------------------------------------------------------------

def word_picture(word):
    W, H = size("%s.png")
    c = Canvas(W, H)
    c.rrect((6, 10, W - 6, H - 2), 36, fill=(120, 150, 190, 120))
    c.rrect((6, 6, W - 6, H - 6), 36, fill=WHITE)
    if word in NUMBER_WORDS:
        n = NUMBER_WORDS[word]
        col = w.number_colour(n)
        c.text((W / 2, H * 0.4), str(n), paint.READER_BOLD, 150, fill=col, stroke=5,
               stroke_fill=darker(col, 0.6))
        w.dots_row(c, W / 2, H * 0.8, n, 13, col, gap=34)
    else:
        creatures.paste(c, WORD_EMOJI[word], W / 2, H / 2, W - 50, H - 50)
    return c.result()


def letter_box():
    W, H = size("PlayArea_AlphabetBox.png")
    c = Canvas(W, H)
    c.rrect((3, 6, W - 3, H - 2), 20, fill=(150, 180, 220, 255))
    c.rrect((3, 3, W - 3, H - 5), 20, fill=WHITE)
    c.rrect((11, 11, W - 11, H - 13), 14, outline=(170, 200, 236, 255), width=3)
    c.line([(24, H - 26), (W - 24, H - 26)], fill=(200, 214, 236, 255), width=3)
    return c.result()


def word_button(name, direction):
    W, H = size(name)
    return w.pill_button(W, H, w.PURPLE, lambda c, x, y, r: w.icon_arrow(c, x, y, r, direction))


def builders():
    b = {
        "Common_BG.png": menu_background,
        "leve_pannel.png": category_panel,
        "PlayArea_AlphabetBox.png": letter_box,
        "ply_Learn.png": lambda: w.title(*size("ply_Learn.png"), "Spell the word!"),
        "PrevBtn.png": lambda: word_button("PrevBtn.png", -1),
        "NextBtn.png": lambda: word_button("NextBtn.png", 1),
    }
    for i in FIGURES:
        b["ms_animal_%d.png" % i] = lambda i=i: figure(i)
    for i in (3, 4, 5, 6):
        b["img_eyeBlink_%d.png" % i] = lambda i=i: eyelids(i)
    for k in (1, 2):
        b["Cow-ear-%d.png" % k] = lambda k=k: cow_ear(k)
        b["Pig-lip-%d.png" % k] = lambda k=k: pig_mouth(k)
        b["level_%d.png" % k] = lambda k=k: category(k)
    for word in set(WORDS_SHORT + WORDS_LONG):
        b[word + ".png"] = lambda word=word: word_picture(word)
    return b

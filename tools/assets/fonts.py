"""The three fonts the game names, made from freely licensed Debian fonts.

A label's box is its line height (ascent + descent) by the width of its text, and those
boxes are touch and drop areas: the letter menu stacks rows of letters 194 units apart
at size 180, and a spelling letter at size 80 rests 72 units below a word button. The
upstream fonts reserve room for accents above and below (up to 1.6 em for the early
readers' font), which would make those boxes meet. So the two label fonts get vertical
metrics that just hold the letters A-Z and a-z, keep only the Latin letters, and, being
changed, carry new names: both are under the SIL Open Font License, which asks for
exactly that (the early readers' font reserves its name). The text field's font is an unchanged copy.
"""

import io

from fontTools.ttLib import TTFont

import paint

# name, source, new family name (None: unchanged copy)
FONTS = {
    "arial.ttf": (paint.SANS, None),
    "BradBunR.ttf": (paint.READER_BOLD, "Orvikit Letters"),
    "MarkerFelt.ttf": (paint.MARKER_BOLD, "Orvikit Marker"),
}

LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"


def letter_extent(f):
    """Lowest and highest point of the letters' outlines, in font units."""
    from fontTools.pens.boundsPen import BoundsPen
    glyphs = f.getGlyphSet()
    cmap = f.getBestCmap()
    lo, hi = 0, 0
    for ch in LETTERS:
        pen = BoundsPen(glyphs)
        glyphs[cmap[ord(ch)]].draw(pen)
        lo, hi = min(lo, pen.bounds[1]), max(hi, pen.bounds[3])
    return lo, hi


def rename(f, family):
    """Gives a changed font its own names, keeping the copyright and licence records."""
    style = "Bold"
    full = "%s %s" % (family, style)
    ps = "%s-%s" % (family.replace(" ", ""), style)
    values = {1: family, 2: style, 3: "%s: Orvikit" % full, 4: full, 6: ps, 16: family, 17: style}
    table = f["name"]
    for rec in list(table.names):
        if rec.nameID in values or rec.nameID in (18, 21, 22, 25):
            table.removeNames(nameID=rec.nameID)
    for nid, text in values.items():
        table.setName(text, nid, 3, 1, 0x409)
        table.setName(text, nid, 1, 0, 0)
    if "CFF " in f:
        cff = f["CFF "].cff
        cff.fontNames = [ps]
        top = cff.topDictIndex[0]
        top.FullName, top.FamilyName = full, family


def tighten(f):
    """Vertical metrics just holding the letters, the same in every table that a font
    renderer may take them from."""
    lo, hi = letter_extent(f)
    asc, desc = int(round(hi)), int(round(-lo))
    hhea, os2 = f["hhea"], f["OS/2"]
    hhea.ascent, hhea.descent, hhea.lineGap = asc, -desc, 0
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = asc, -desc, 0
    os2.usWinAscent, os2.usWinDescent = asc, desc
    os2.fsSelection |= 1 << 7  # USE_TYPO_METRICS: the typo values are the ones to use


def keep_latin(f):
    """Drops every glyph but printable ASCII and Latin-1: the labels show English words."""
    from fontTools import subset
    opts = subset.Options()
    opts.layout_features = ["*"]
    opts.name_IDs = ["*"]
    opts.name_languages = ["*"]
    opts.notdef_outline = True
    # The early readers' font carries Graphite shaping tables, which the subsetter cannot
    # cut down; the labels are shaped by OpenType rules or not at all.
    opts.drop_tables += ["Silf", "Silt", "Glat", "Gloc", "Feat", "Sill"]
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)))
    sub.subset(f)


def build(name):
    source, family = FONTS[name]
    with open(paint.require(source), "rb") as fh:
        data = fh.read()
    if family is None:
        return data
    f = TTFont(io.BytesIO(data), recalcTimestamp=False)
    keep_latin(f)
    tighten(f)
    rename(f, family)
    out = io.BytesIO()
    f.save(out)
    return out.getvalue()


_built = {}


def built(name):
    if name not in _built:
        _built[name] = build(name)
    return _built[name]


def builders():
    return {name: (lambda name=name: built(name)) for name in FONTS}

#!/usr/bin/python3
"""The browser's copy of the pack's fonts cut to the characters the game can show with them. The
text field types whatever a keyboard sends, so a font that holds more than the kept characters
(the text field's, with every script of its source) keeps printable ASCII, Latin-1, Latin
Extended-A (the letters of most European languages) and the punctuation that phone keyboards
type in place of plain quotes and dashes; any other character is drawn as the font's
missing-glyph box, as one the whole font lacks is. Every font also loses its shaping tables
(substitutions, positioning) and the glyphs only they reach: the game's text library draws
without shaping, from the character map, the outlines, their hints and the kerning table. A cut
that is not smaller leaves the font as it is. Every kept character must draw exactly as the
whole font draws it (its pixels, advance and box, its kerning against the ASCII characters, and
the font's line metrics), or the cut fails: only the bytes sent change, never what the game
shows.
Usage: font_cut.py PACK-DIR"""
import io
import itertools
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from PIL import ImageFont

# The subsetter tells of each table it drops as it goes (a font editor's time stamp); the cut is
# judged by what it draws.
logging.getLogger("fontTools").setLevel(logging.ERROR)

PRINTABLE_ASCII = range(0x20, 0x7F)
# Latin-1's printable half and Latin Extended-A.
LATIN = range(0xA0, 0x180)
# Quotes, dashes, the ellipsis, the bullet, guillemets, the euro and the trade mark sign.
TYPED_PUNCTUATION = (0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x2039,
                     0x203A, 0x20AC, 0x2122)
KEPT = frozenset(itertools.chain(PRINTABLE_ASCII, LATIN, TYPED_PUNCTUATION))
# Point sizes the comparison draws at: the text field's own and the larger ones a sharp screen
# rasterises it at.
SIZES = (25, 50, 63)


def characters(data):
    """The code points the font maps to a glyph."""
    return set(TTFont(io.BytesIO(data), lazy=True).getBestCmap())


# Tables that only a shaping engine reads.
SHAPING_TABLES = ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH"]
# The whole font's bounds, kept in the cut: the font library reports them with the font, whatever
# glyphs are left.
BOUNDS = {"head": ("xMin", "yMin", "xMax", "yMax"),
          "hhea": ("advanceWidthMax", "minLeftSideBearing", "minRightSideBearing", "xMaxExtent")}


def cut(data, kept=KEPT):
    """The font `data` with only the glyphs of the characters in `kept` (and what they are built
    from), every name, hint and the kerning table kept for them, without the shaping tables."""
    whole = TTFont(io.BytesIO(data), lazy=True)
    font = TTFont(io.BytesIO(data), recalcBBoxes=False, recalcTimestamp=False)
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.glyph_names = True
    options.notdef_outline = True
    options.legacy_kern = True
    options.hinting = True
    options.recalc_bounds = False
    options.drop_tables = list(SHAPING_TABLES)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=sorted(kept))
    cutter.subset(font)
    for table, fields in BOUNDS.items():
        for field in fields:
            setattr(font[table], field, getattr(whole[table], field))
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def differences(whole, part, kept=KEPT):
    """How the font `part` draws the characters of `kept` that `whole` has otherwise than
    `whole` does; empty when alike. FreeType draws both, without shaping, as the game's text
    library does."""
    found = []
    shown = sorted(characters(whole) & kept)
    missing = [c for c in shown if c not in characters(part)]
    if missing:
        return [f"U+{c:04X} is missing" for c in missing]
    ascii_chars = [chr(c) for c in PRINTABLE_ASCII]
    for size in SIZES:
        a, b = (ImageFont.truetype(io.BytesIO(d), size, layout_engine=ImageFont.Layout.BASIC) for d in (whole, part))
        if a.getmetrics() != b.getmetrics():
            found.append(f"size {size}: line metrics {a.getmetrics()} against {b.getmetrics()}")
        for c in map(chr, shown):
            ma, mb = a.getmask(c), b.getmask(c)
            if (a.getlength(c), a.getbbox(c), ma.size, bytes(ma)) != (b.getlength(c), b.getbbox(c), mb.size, bytes(mb)):
                found.append(f"size {size}: U+{ord(c):04X} is drawn otherwise")
        for pair in map("".join, itertools.product(ascii_chars, repeat=2)):
            if a.getlength(pair) != b.getlength(pair):
                found.append(f"size {size}: {pair!r} is spaced otherwise")
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.split("Usage: ")[1])
    pack = sys.argv[1]
    for name in sorted(os.listdir(pack)):
        path = os.path.join(pack, name)
        if not name.lower().endswith((".ttf", ".otf")) or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            whole = f.read()
        part = cut(whole)
        faults = differences(whole, part)
        if faults:
            sys.exit(f"font cut: {name} would not draw as before:\n  " + "\n  ".join(faults[:20]))
        if len(part) >= len(whole):
            continue
        with open(path, "wb") as f:
            f.write(part)
        print(f"font cut: {name} {len(whole):,} -> {len(part):,} bytes")


if __name__ == "__main__":
    main()

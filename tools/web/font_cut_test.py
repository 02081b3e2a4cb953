#!/usr/bin/python3
"""Cases of font_cut.py on the checkout's fonts: the text field's font keeps exactly the kept
characters and draws them as before; the comparison finds each kind of change it is there for;
and a pack's fonts are cut in place, those within the set without their shaping tables, the other
files left as they are."""
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import font_cut  # noqa: E402

ASSETS = os.path.join(HERE, "..", "..", "assets")
FIELD_FONT = "arial.ttf"
LABEL_FONT = "BradBunR.ttf"


def read(name):
    with open(os.path.join(ASSETS, name), "rb") as f:
        return f.read()


def changed(data, change):
    font = TTFont(io.BytesIO(data))
    change(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def glyph(font, char):
    return font.getBestCmap()[ord(char)]


def drop_a(font):
    for table in font["cmap"].tables:
        table.cmap.pop(ord("A"), None)


def taller(font):
    font["hhea"].ascent += 40
    font["OS/2"].sTypoAscender += 40
    font["OS/2"].usWinAscent += 40


def wider_a(font):
    width, lsb = font["hmtx"][glyph(font, "a")]
    font["hmtx"][glyph(font, "a")] = (width + 60, lsb)


def e_drawn_as_o(font):
    font["glyf"][glyph(font, "e")] = font["glyf"][glyph(font, "o")]


def kern_av_wider(font):
    pairs = font["kern"].kernTables[0].kernTable
    key = (glyph(font, "A"), glyph(font, "V"))
    pairs[key] = pairs.get(key, 0) + 200


class FontCut(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.whole = read(FIELD_FONT)
        cls.part = font_cut.cut(cls.whole)

    def test_the_cut_keeps_exactly_the_kept_characters_and_draws_them_alike(self):
        self.assertEqual(font_cut.characters(self.part), font_cut.characters(self.whole) & font_cut.KEPT)
        for c in "Click here to type zÿĀžß€’…":
            self.assertIn(ord(c), font_cut.characters(self.part), c)
        for c in "αЖ中":
            self.assertNotIn(ord(c), font_cut.characters(self.part), c)
        self.assertLess(len(self.part), len(self.whole) // 4)
        self.assertEqual(font_cut.differences(self.whole, self.part), [])

    def test_each_kind_of_change_is_found(self):
        cases = [("a character dropped", drop_a, "U+0041 is missing"),
                 ("taller lines", taller, "line metrics"),
                 ("a wider letter", wider_a, "U+0061 is drawn otherwise"),
                 ("another outline", e_drawn_as_o, "U+0065 is drawn otherwise"),
                 ("other kerning", kern_av_wider, "'AV' is spaced otherwise")]
        for what, change, expected in cases:
            with self.subTest(what):
                found = font_cut.differences(self.whole, changed(self.part, change))
                self.assertTrue(any(expected in f for f in found), found[:5])

    def test_a_pack_has_its_fonts_cut_in_place(self):
        with tempfile.TemporaryDirectory() as pack:
            for name in (FIELD_FONT, LABEL_FONT):
                shutil.copyfile(os.path.join(ASSETS, name), os.path.join(pack, name))
            with open(os.path.join(pack, "click.mp3"), "wb") as f:
                f.write(b"ID3 not a font")
            subprocess.run([sys.executable, os.path.join(HERE, "font_cut.py"), pack], check=True, capture_output=True)
            with open(os.path.join(pack, FIELD_FONT), "rb") as f:
                self.assertEqual(f.read(), self.part)
            with open(os.path.join(pack, LABEL_FONT), "rb") as f:
                label = f.read()
            whole = read(LABEL_FONT)
            self.assertEqual(label, font_cut.cut(whole), "a font within the set loses its shaping tables")
            self.assertLess(len(label), len(whole))
            self.assertEqual(font_cut.differences(whole, label), [])
            cut = TTFont(io.BytesIO(label))
            self.assertFalse({"GSUB", "GPOS"} & set(cut.keys()))
            # Every name of the font in Unicode is kept (its copyright and licence among them); those
            # of the shaping features (from 256 on) go with them.
            names = lambda font: sorted((n.nameID, n.langID, n.toUnicode()) for n in font["name"].names
                                        if n.nameID < 256 and n.platformID == 3)
            self.assertEqual(names(cut), names(TTFont(io.BytesIO(whole))))
            with open(os.path.join(pack, "click.mp3"), "rb") as f:
                self.assertEqual(f.read(), b"ID3 not a font")


if __name__ == "__main__":
    unittest.main()

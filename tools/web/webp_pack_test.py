#!/usr/bin/python3
"""Cases of webp_pack.py on a small pack: every picture comes out as WebP under its own name, a
twin at twice the size in its own folder too, flat pictures exact, a photograph lossy above the
PSNR floor with its alpha exact, the other files untouched, and the report true to what was
written."""
import io
import os
import random
import subprocess
import sys
import tempfile
import unittest

import numpy
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webp_pack  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "webp_pack.py")


def flat_button():
    """Few colours, a transparent surround whose hidden colour differs from the button's."""
    image = Image.new("RGBA", (120, 60), (255, 0, 0, 0))
    ImageDraw.Draw(image).rounded_rectangle((4, 4, 115, 55), 12, fill=(150, 70, 200, 255),
                                            outline=(60, 20, 90, 255), width=3)
    return image


def photograph():
    """Smooth shading with grain: far more than 256 colours, as a photograph has."""
    rng = random.Random(7)
    image = Image.new("RGB", (200, 150))
    pixels = image.load()
    for y in range(150):
        for x in range(200):
            pixels[x, y] = (x + rng.randrange(16), y + rng.randrange(16), (x + y) // 2 + rng.randrange(16))
    return image.filter(ImageFilter.GaussianBlur(1))


def faded_photograph():
    """A photograph with an alpha ramp, which must come out exact."""
    image = photograph().convert("RGBA")
    alpha = Image.linear_gradient("L").resize(image.size)
    image.putalpha(alpha)
    return image


class WebpPack(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.source = os.path.join(cls.dir.name, "assets")
        cls.out = os.path.join(cls.dir.name, "pack")
        os.makedirs(cls.source)
        cls.pictures = {"Btn_play.png": flat_button(), "Photo.jpg": photograph(), "Fade.png": faded_photograph()}
        for name, image in cls.pictures.items():
            image.save(os.path.join(cls.source, name), quality=95)
        os.makedirs(os.path.join(cls.source, "2x"))
        cls.twin = flat_button().resize((240, 120), Image.NEAREST)
        cls.twin.save(os.path.join(cls.source, "2x", "Btn_play.png"))
        with open(os.path.join(cls.source, "sound.mp3"), "wb") as f:
            f.write(b"ID3not a picture")
        report = os.path.join(cls.dir.name, "report.tsv")
        subprocess.run(["/usr/bin/python3", SCRIPT, cls.source, cls.out, report, "2"], check=True,
                       stdout=subprocess.DEVNULL)
        with open(report) as f:
            cls.rows = {line.split("\t")[0]: line.rstrip("\n").split("\t") for line in list(f)[1:]}

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def decoded(self, name):
        with open(os.path.join(self.out, name), "rb") as f:
            data = f.read()
        self.assertEqual(data[:4], b"RIFF", name)
        self.assertEqual(data[8:12], b"WEBP", name)
        return numpy.asarray(Image.open(io.BytesIO(data)).convert("RGBA"))

    def source_pixels(self, name):
        return numpy.asarray(Image.open(os.path.join(self.source, name)).convert("RGBA"))

    def test_every_picture_is_webp_under_its_name_and_other_files_are_copied(self):
        self.assertEqual(sorted(os.listdir(self.out)), sorted(os.listdir(self.source)))
        with open(os.path.join(self.out, "sound.mp3"), "rb") as f:
            self.assertEqual(f.read(), b"ID3not a picture")
        self.assertEqual(sorted(self.rows), sorted([*self.pictures, "2x/Btn_play.png"]))

    def test_a_twin_is_converted_into_its_own_folder(self):
        self.assertEqual(os.listdir(os.path.join(self.out, "2x")), ["Btn_play.png"])
        numpy.testing.assert_array_equal(self.decoded("2x/Btn_play.png"), numpy.asarray(self.twin.convert("RGBA")))

    def test_flat_picture_is_lossless_with_its_hidden_colour(self):
        self.assertTrue(self.rows["Btn_play.png"][1].startswith("lossless"))
        numpy.testing.assert_array_equal(self.decoded("Btn_play.png"), self.source_pixels("Btn_play.png"))

    def test_photographs_are_lossy_above_the_floor_with_exact_alpha(self):
        for name in ("Photo.jpg", "Fade.png"):
            with self.subTest(name):
                row = self.rows[name]
                self.assertEqual(row[1], "lossy")
                source, decoded = self.source_pixels(name), self.decoded(name)
                seen = source[..., 3] > 0
                colour = webp_pack.psnr(source[..., :3][seen], decoded[..., :3][seen])
                self.assertGreaterEqual(colour, webp_pack.LEAST_PSNR)
                self.assertLess(colour, webp_pack.LEAST_PSNR + 3, "not the lowest quality that keeps the floor")
                numpy.testing.assert_array_equal(source[..., 3], decoded[..., 3])
                self.assertEqual(int(row[6]), os.path.getsize(os.path.join(self.out, name)))
                self.assertLess(int(row[6]), int(row[5]))


if __name__ == "__main__":
    unittest.main()

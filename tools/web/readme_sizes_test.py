#!/usr/bin/python3
"""readme_sizes.py on a small README, listing and pack: figures true to the build pass, a stale one,
a file left out of the table or one the build does not make fail, and --write sets the stale
figures from the build."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "readme_sizes.py")

LISTING = {
    "orvikit.wasm": {"bytes": 1200000, "gz": 600000, "br": 500000, "hash": "a"},
    "orvikit-title.data": {"bytes": 100000, "gz": 90000, "br": 80000, "hash": "b"},
    "orvikit-title.js": {"bytes": 9000, "gz": 2000, "br": 1500, "hash": "c"},
    "orvikit-twins.data": {"bytes": 2750000, "gz": 2700000, "br": 2650000, "hash": "d"},
}

README = """The twins' package, 2.8 MB that only a sharp screen uses.

| file | what | bytes | gzip -9 | brotli |
|---|---|---|---|---|
| `orvikit.wasm` | the game | 1,200,000 | 600,000 | 500,000 |
| `orvikit-title.data`, `.js` | the title | 109,000 | 92,000 | 81,500 |
| `orvikit-twins.data` | the twins | 2,750,000 | 2,700,000 | 2,650,000 |

Without the twins that is 1.3 MB, or 0.7 MB sent with gzip and 0.6 MB
with brotli; with them 4.1, 3.4 and 3.2 MB.

A font (the text field's, 5 KB with every script of its source) is cut by `tools/web/font_cut.py`
to what phone keyboards type (1 KB).
"""

# The fonts in the pack and as the build cuts them: the README tells of the text field's, cut the
# most; the title's loses a little, and another passes whole.
FONTS = {"assets/text.ttf": 5200, "pack/text.ttf": 1200, "assets/title.ttf": 2900, "pack/title.ttf": 2700,
         "assets/other.ttf": 900, "pack/other.ttf": 900}


class ReadmeSizes(unittest.TestCase):
    def run_script(self, readme, listing=LISTING, *options):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "README.md"), "w", encoding="utf-8") as f:
                f.write(readme)
            with open(os.path.join(folder, "orvikit-files.json"), "w", encoding="utf-8") as f:
                json.dump(listing, f)
            for name, size in FONTS.items():
                os.makedirs(os.path.join(folder, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(b"\0" * size)
            run = subprocess.run([sys.executable, SCRIPT, *options, os.path.join(folder, "README.md"), folder],
                                 capture_output=True, text=True)
            with open(os.path.join(folder, "README.md"), encoding="utf-8") as f:
                return run.returncode, run.stderr, f.read()

    def test_figures_true_to_the_build_pass(self):
        status, errors, _ = self.run_script(README)
        self.assertEqual((status, errors), (0, ""))

    def test_each_stale_figure_is_named_and_write_sets_it(self):
        stale = README.replace("92,000", "91,999").replace("with them 4.1", "with them 4.0")
        stale = stale.replace("package, 2.8 MB", "package, 2.7 MB").replace("type (1 KB)", "type (2 KB)")
        status, errors, _ = self.run_script(stale)
        self.assertEqual(status, 1)
        self.assertIn("orvikit-title.data, orvikit-title.js: gzip -9 91,999 in the README, 92,000", errors)
        self.assertIn("4.0 MB in the README, 4.1 MB in the build", errors)
        self.assertIn("2.7 MB in the README, 2.8 MB in the build", errors)
        self.assertIn("2 KB in the README, 1 KB in the build", errors)
        status, errors, written = self.run_script(stale, LISTING, "--write")
        self.assertEqual((status, errors), (0, ""))
        self.assertEqual(written, README)

    def test_a_file_left_out_or_not_made_fails_even_with_write(self):
        more = {**LISTING, "orvikit-sw.js": {"bytes": 5000, "gz": 2000, "br": 1800, "hash": "e"}}
        for listing, named in ((more, "orvikit-sw.js is in the build but not in the table"),
                               ({k: v for k, v in LISTING.items() if k != "orvikit-title.js"},
                                "the table names orvikit-title.js, which the build does not make")):
            for options in ((), ("--write",)):
                status, errors, _ = self.run_script(README, listing, *options)
                self.assertEqual(status, 1, options)
                self.assertIn(named, errors)


if __name__ == "__main__":
    unittest.main()

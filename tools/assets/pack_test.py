#!/usr/bin/python3
"""The generator's side of the pack, checked without drawing anything: every file of manifest.txt
is made by exactly one builder (a pics_*.py module, the particles, the sounds or the fonts),
every file a builder makes is listed, and every picture has its size in sizes.py. Each fault
names the file and what it lacks. Run by ctest with Debian's Python and its imaging library."""
import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import generate  # noqa: E402


class Pack(unittest.TestCase):
    def test_builders_make_exactly_the_listed_files_each_with_its_size(self):
        faults = generate.pack_faults(generate.read_manifest())
        self.assertEqual(faults, [], "\n" + "\n".join(faults))

    def test_faults_name_what_is_missing(self):
        manifest = generate.read_manifest()
        picture = next(n for n in manifest if n.startswith("Main_ms_bg"))
        cases = [
            ("a listed file that no builder makes", manifest + ["no_such_picture.png"],
             "no_such_picture.png: listed in manifest.txt, made by no builder"),
            ("a built file that is not listed", [n for n in manifest if n != picture],
             picture + ": made by pics_menus, not listed in manifest.txt"),
            ("a file listed twice", manifest + [picture], picture + ": listed 2 times"),
        ]
        for what, names, fault in cases:
            with self.subTest(what):
                self.assertTrue(any(f.startswith(fault) for f in generate.pack_faults(names)),
                                generate.pack_faults(names))

    def test_a_picture_without_its_size_is_named(self):
        sizes = generate.sizes
        kept = dict(sizes.SIZES)
        try:
            del sizes.SIZES["Main_ms_bg.png"]
            faults = generate.pack_faults(generate.read_manifest())
        finally:
            sizes.SIZES.clear()
            sizes.SIZES.update(kept)
        self.assertIn("Main_ms_bg.png: a picture of pics_menus without its size in sizes.py", faults)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/python3
"""Cases of packages.py: the list read in order, every file in exactly one package or a fault
that names it, a pattern that names nothing reported, the twins in a package of their own after
the others, the committed list true to the checkout's pack, twins included, and each package's
UUID made from its bytes, so that a build is reproducible."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, HERE)
import packages  # noqa: E402


class SteadyUuid(unittest.TestCase):
    SCRIPT = 'loadPackage({"files": [], "remote_package_size": 3, "package_uuid": "%s"});'

    def test_the_uuid_comes_from_the_packages_bytes(self):
        first = packages.steady_uuid(self.SCRIPT % "177b8c8c-018c-41f1-bd2f-3b3233ca55f8", b"abc")
        again = packages.steady_uuid(self.SCRIPT % "9ab4b6db-3293-4e63-b5db-090b1f84e1a6", b"abc")
        other = packages.steady_uuid(self.SCRIPT % "9ab4b6db-3293-4e63-b5db-090b1f84e1a6", b"abd")
        self.assertEqual(first, again, "two builds of the same bytes give the same script")
        self.assertNotEqual(first, other)
        self.assertNotIn("177b8c8c", first)

    def test_a_script_without_one_uuid_is_refused(self):
        with self.assertRaises(SystemExit):
            packages.steady_uuid("loadPackage({});", b"abc")


class Assign(unittest.TestCase):
    LIST = [("title", ["Main_ms_*.png", "click.mp3"]), ("menus", ["Setting_*.png", "Main_lvlbg.png"])]
    FILES = ["Main_ms_bg.png", "click.mp3", "Setting_1.png", "Main_lvlbg.png"]

    def test_cases(self):
        overlapping = [("title", ["Main_*.png", "click.mp3"])] + self.LIST[1:]
        cases = [
            # the list, the files, their packages (when there is no fault), the faults
            (self.LIST, self.FILES,
             {"title": ["Main_ms_bg.png", "click.mp3"], "menus": ["Setting_1.png", "Main_lvlbg.png"]}, []),
            (self.LIST, self.FILES + ["wrong.mp3"], None, ["wrong.mp3: in 0 packages (none)"]),
            (overlapping, self.FILES, None, ["Main_lvlbg.png: in 2 packages (title, menus)"]),
            (self.LIST, self.FILES[:3], None, ["pattern 'Main_lvlbg.png' of menus names no file"]),
            # a pattern names the files of its own folder only
            (self.LIST + [("twins", ["2x/*"])], self.FILES + ["2x/Main_ms_bg.png"],
             {"title": ["Main_ms_bg.png", "click.mp3"], "menus": ["Setting_1.png", "Main_lvlbg.png"],
              "twins": ["2x/Main_ms_bg.png"]}, []),
            ([("title", ["Main_ms_*.png", "click.mp3", "2x/*"])] + self.LIST[1:], self.FILES + ["2x/Main_ms_bg.png"],
             None, ["title mixes twins with other files"]),
            ([("twins", ["2x/*"])] + self.LIST, self.FILES + ["2x/Main_ms_bg.png"],
             None, ["twins, of twins, comes before a package of other files"]),
        ]
        for listed, files, owned, faults in cases:
            with self.subTest(files=files, listed=listed):
                got, found = packages.assign(listed, files)
                self.assertEqual(found, faults)
                if owned is not None:
                    self.assertEqual(got, owned)

    def test_list_is_read_in_order_with_comments_and_quoted_names(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write("# a comment\ntitle:\n  a.png \"b c.mp3\"  # why\n  # another\nmenus:\n  d_*.png\n")
        try:
            self.assertEqual(packages.read_list(f.name), [("title", ["a.png", "b c.mp3"]), ("menus", ["d_*.png"])])
        finally:
            os.remove(f.name)


class CommittedList(unittest.TestCase):
    def test_every_file_of_the_pack_is_in_one_package(self):
        listed = packages.read_list(os.path.join(ROOT, "platform", "web", "packages.txt"))
        self.assertEqual([name for name, _ in listed][:1], ["title"])
        self.assertEqual(packages.assign(listed, packages.pack_files(os.path.join(ROOT, "assets")))[1], [])


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Cases of check_layers.py on small trees: each wrong-way include is caught, each allowed one
passes."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

# (including file, include line, whether it is against the layers)
CASES = [
    ("engine/node.cpp", '#include "engine/node.h"', False),
    ("engine/node.cpp", '#include "engine/sdl/renderer.h"', True),
    ("engine/node.cpp", '#include "app/screen.h"', True),
    ("engine/node.cpp", '#include "numbers/Count_view.h"', True),
    ("engine/node.cpp", "#include <SDL.h>", True),
    ("engine/node.cpp", '#include "../app/screen.h"', True),
    ("engine/sdl/renderer.cpp", '#include "engine/node.h"', False),
    ("engine/sdl/renderer.cpp", "#include <SDL.h>", False),
    ("engine/sdl/renderer.cpp", '#include "platform/desktop/options.h"', True),
    ("app/screen.cpp", '#include "engine/node.h"', False),
    ("app/screen.cpp", '#include "menus/MainScreenView.h"', True),
    ("app/screen.cpp", '#include "engine/sdl/renderer.h"', True),
    ("app/screen_table.cpp", '#include "menus/MainScreenView.h"', False),
    ("menus/MainScreenView.cpp", '#include "app/screen.h"', False),
    ("menus/MainScreenView.cpp", '#include "menus/MainScreenView.h"', False),
    ("menus/MainScreenView.cpp", '#include "MainScreenView.h"', False),
    ("menus/MainScreenView.cpp", '#include "numbers/Count_view.h"', True),
    ("menus/MainScreenView.cpp", '#include "../numbers/Count_view.h"', True),
    ("menus/MainScreenView.cpp", '#include "platform/desktop/options.h"', True),
    ("platform/desktop/main.cpp", '#include "numbers/Count_view.h"', False),
    ("platform/desktop/main.cpp", '#include "engine/sdl/renderer.h"', False),
    ("platform/desktop/main.cpp", '#include "tests/harness/game.h"', True),
]

HEADERS = ["engine/node.h", "engine/sdl/renderer.h", "app/screen.h", "menus/MainScreenView.h",
           "numbers/Count_view.h", "platform/desktop/options.h", "tests/harness/game.h"]


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for source, line, wrong in CASES:
            with self.subTest(source=source, line=line), tempfile.TemporaryDirectory() as root:
                for path in HEADERS + [source]:
                    os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                    with open(os.path.join(root, path), "a", encoding="utf-8") as f:
                        f.write(line + "\n" if path == source else "")
                faults = check_layers.check_file(root, source)
                self.assertEqual(bool(faults), wrong, faults)

    def test_whole_tree_fails_on_one_fault(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in [("engine/a.h", '#include "engine/b.h"\n'), ("engine/b.h", ""),
                               ("app/c.cpp", '#include "engine/a.h"\n'),
                               ("engine/d.cpp", '#include "app/c.h"\n'), ("app/c.h", "")]:
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            self.assertEqual(check_layers.main(["check_layers.py", root]), 1)
            os.remove(os.path.join(root, "engine/d.cpp"))
            self.assertEqual(check_layers.main(["check_layers.py", root]), 0)


if __name__ == "__main__":
    unittest.main()

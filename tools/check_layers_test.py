#!/usr/bin/env python3
"""Cases of check_layers.py on small trees: each wrong-way include is caught, each allowed one
passes; the source folders come from the tree's CMakeLists.txt, and a folder of sources it does
not know fails both the include and the formatting check."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_layers  # noqa: E402
import source_folders  # noqa: E402

# The layers as the top-level CMakeLists.txt lays them out, with fewer screen folders.
CMAKE_LISTS = """orvikit_layer(engine engine)
orvikit_layer(game app menus numbers)
orvikit_layer(registry registry)
orvikit_layer(window platform/window)
orvikit_layer(desktop platform/desktop)
add_subdirectory(tests)
"""


def write(root, files):
    """Writes {path: text} under root, and CMAKE_LISTS as the CMakeLists.txt where there is none."""
    if not os.path.exists(os.path.join(root, "CMakeLists.txt")):
        files = {"CMakeLists.txt": CMAKE_LISTS, **files}
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)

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
    ("app/files_wait.cpp", '#include "menus/MainScreenView.h"', True),
    ("app/files_wait.cpp", '#include "registry/screen_registry.h"', True),
    ("registry/screen_registry.cpp", '#include "menus/MainScreenView.h"', False),
    ("registry/screen_registry.cpp", '#include "numbers/Count_view.h"', False),
    ("registry/screen_registry.cpp", '#include "app/screen.h"', False),
    ("registry/screen_registry.cpp", '#include "registry/screen_registry.h"', False),
    ("registry/screen_registry.cpp", '#include "platform/desktop/options.h"', True),
    ("registry/screen_registry.cpp", "#include <SDL.h>", True),
    ("menus/MainScreenView.cpp", '#include "app/screen.h"', False),
    ("menus/MainScreenView.cpp", '#include "menus/MainScreenView.h"', False),
    ("menus/MainScreenView.cpp", '#include "MainScreenView.h"', False),
    ("menus/MainScreenView.cpp", '#include "numbers/Count_view.h"', True),
    ("menus/MainScreenView.cpp", '#include "../numbers/Count_view.h"', True),
    ("menus/MainScreenView.cpp", '#include "platform/desktop/options.h"', True),
    ("menus/MainScreenView.cpp", '#include "registry/screen_registry.h"', True),
    ("engine/node.cpp", '#include "registry/screen_registry.h"', True),
    ("platform/desktop/main.cpp", '#include "numbers/Count_view.h"', False),
    ("platform/desktop/main.cpp", '#include "engine/sdl/renderer.h"', False),
    ("platform/desktop/main.cpp", '#include "registry/screen_registry.h"', False),
    ("platform/desktop/main.cpp", '#include "tests/harness/game.h"', True),
]

HEADERS = ["engine/node.h", "engine/sdl/renderer.h", "app/screen.h", "menus/MainScreenView.h",
           "numbers/Count_view.h", "platform/desktop/options.h", "registry/screen_registry.h",
           "tests/harness/game.h"]


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for source, line, wrong in CASES:
            with self.subTest(source=source, line=line), tempfile.TemporaryDirectory() as root:
                write(root, {**{h: "" for h in HEADERS}, source: line + "\n"})
                faults = check_layers.check_file(root, source)
                self.assertEqual(bool(faults), wrong, faults)

    def test_whole_tree_fails_on_one_fault(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, {"engine/a.h": '#include "engine/b.h"\n', "engine/b.h": "",
                         "app/c.cpp": '#include "engine/a.h"\n', "engine/d.cpp": '#include "app/c.h"\n',
                         "app/c.h": ""})
            self.assertEqual(check_layers.main(["check_layers.py", root]), 1)
            os.remove(os.path.join(root, "engine/d.cpp"))
            self.assertEqual(check_layers.main(["check_layers.py", root]), 0)

    def test_a_new_screen_folder_is_refused_until_the_build_lays_it_out_then_checked(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, {"puzzle/Puzzle.cpp": '#include "menus/All_LevelScreen.h"\n',
                         "menus/All_LevelScreen.h": ""})
            self.assertEqual(check_layers.main(["check_layers.py", root]), 1)
            self.assertEqual(len(source_folders.unknown(root)), 1)
            self.assertIn("puzzle/", source_folders.unknown(root)[0])
            # In the game's layer it is a screen folder, which may not include another screen's header.
            write(root, {"CMakeLists.txt": CMAKE_LISTS.replace("numbers)", "numbers puzzle)")})
            self.assertEqual(source_folders.unknown(root), [])
            self.assertEqual(check_layers.screens(root), ("menus", "numbers", "puzzle"))
            self.assertEqual(len(check_layers.check_file(root, "puzzle/Puzzle.cpp")), 1)
            write(root, {"puzzle/Puzzle.cpp": '#include "app/screen.h"\n', "app/screen.h": ""})
            self.assertEqual(check_layers.main(["check_layers.py", root]), 0)

    def test_layers_without_rules_are_refused(self):
        for what, cmake in [("no layers", "add_subdirectory(tests)\n"),
                            ("no app", CMAKE_LISTS.replace("game app", "game")),
                            ("no registry", CMAKE_LISTS.replace("orvikit_layer(registry registry)\n", "")),
                            ("another layer", CMAKE_LISTS + "orvikit_layer(puzzle puzzle)\n")]:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write(root, {"CMakeLists.txt": cmake, "app/a.cpp": ""})
                with self.assertRaises(SystemExit):
                    check_layers.main(["check_layers.py", root])


class SourceFolders(unittest.TestCase):
    def test_folders_of_the_layers_and_subdirectories(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, {"CMakeLists.txt": CMAKE_LISTS + "# add_subdirectory(old)\n"
                                           "add_subdirectory(platform/web)\nadd_subdirectory(bench)\n"})
            self.assertEqual(source_folders.folders(root), ["app", "bench", "engine", "menus", "numbers",
                                                            "platform", "registry", "tests"])

    def test_sources_outside_the_build_are_found_and_build_trees_are_not(self):
        # (files, folders named in the faults)
        cases = [
            ({"tools/assets/node_modules/addon/binding.cc": "", "build/dev/CMakeCache.txt": "",
              "build/dev/generated/font.cpp": "", ".cache/x.h": "", "tools/readme.txt": "",
              "build/new/CMakeFiles/3.25.1/CompilerIdCXX/CMakeCXXCompilerId.cpp": ""}, []),
            ({"tools/gen/main.cpp": ""}, ["tools/"]),
            ({"stray.cpp": ""}, ["stray.cpp"]),
            ({"build/x.cpp": "", "extra/deep/a/b.hpp": ""}, ["build/", "extra/"]),
        ]
        for files, named in cases:
            with self.subTest(files=files), tempfile.TemporaryDirectory() as root:
                write(root, files)
                faults = source_folders.unknown(root)
                self.assertEqual([f.split()[0].rstrip(":") for f in faults], named, faults)

    @unittest.skipUnless(shutil.which("clang-format"), "clang-format (tools/setup.sh) is not installed")
    def test_format_check_refuses_an_unknown_folder_and_checks_it_once_known(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "tools"))
            for name in ("format.sh", "source_folders.py"):
                shutil.copy(os.path.join(HERE, name), os.path.join(root, "tools", name))
            shutil.copy(os.path.join(HERE, "..", ".clang-format"), root)
            write(root, {**{f"{folder}/a.h": "int a();\n" for folder in ("app", "engine", "menus", "numbers",
                                                                          "platform", "registry", "tests")},
                         "puzzle/Puzzle.cpp": "int  b( ) ;\n"})
            script = os.path.join(root, "tools", "format.sh")

            def check():
                run = subprocess.run(["bash", script, "--check"], capture_output=True, text=True)
                return run.returncode, run.stderr

            status, errors = check()
            self.assertEqual(status, 2, errors)
            self.assertIn("puzzle/", errors)
            write(root, {"CMakeLists.txt": CMAKE_LISTS.replace("numbers)", "numbers puzzle)")})
            status, errors = check()
            self.assertEqual(status, 1, errors)
            self.assertIn("not formatted: puzzle/Puzzle.cpp", errors)
            write(root, {"puzzle/Puzzle.cpp": "int b();\n"})
            run = subprocess.run(["bash", script, "--check"], capture_output=True, text=True)
            self.assertEqual((run.returncode, run.stderr), (0, ""))
            self.assertEqual(run.stdout, "format: checked 8 C++ sources (*.cpp, *.h) in app engine menus numbers "
                                         "platform puzzle registry tests against .clang-format: all formatted, "
                                         "nothing written\n")


if __name__ == "__main__":
    unittest.main()

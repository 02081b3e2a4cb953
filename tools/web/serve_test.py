#!/usr/bin/python3
"""Cases of serve.py's caching: a file asked for by the hash the listing gives it is kept for a
year, any other name or hash is revalidated, and a listing written anew while the server runs
(a rebuild) is the one that counts from then on, as is one that comes after the server started."""
import functools
import http.server
import json
import os
import socket
import subprocess
import sys
import tempfile
import threading
import unittest
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import serve  # noqa: E402

IMMUTABLE = f"public, max-age={serve.YEAR}, immutable"


class Caching(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        with open(os.path.join(self.folder.name, "orvikit.js"), "w") as f:
            f.write("// the loader\n")
        handler = functools.partial(serve.Handler, directory=self.folder.name,
                                    listing=serve.Listing(self.folder.name))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.addCleanup(self.server.server_close)
        self.addCleanup(self.server.shutdown)
        self.mtime = 1_700_000_000

    def write_listing(self, hashes):
        path = os.path.join(self.folder.name, serve.LISTING)
        with open(path, "w") as f:
            json.dump({name: {"bytes": 1, "hash": h} for name, h in hashes.items()}, f)
        # Each build's listing is newer than the last, however quickly they come here.
        self.mtime += 10
        os.utime(path, (self.mtime, self.mtime))

    def caching(self, name):
        url = f"http://127.0.0.1:{self.server.server_address[1]}/{name}"
        with urllib.request.urlopen(url) as response:
            return response.headers["Cache-Control"]

    def test_cases(self):
        cases = [
            # the listing written before the requests (None: none written), then the names
            # asked for and whether each is kept for a year
            (None, [("orvikit.js?v=aaaa", False)]),
            ({"orvikit.js": "aaaa"}, [("orvikit.js?v=aaaa", True), ("orvikit.js?v=bbbb", False),
                                      ("orvikit.js", False)]),
            ({"orvikit.js": "bbbb"}, [("orvikit.js?v=aaaa", False), ("orvikit.js?v=bbbb", True)]),
            ({"orvikit.js": "bbbb", "orvikit.wasm": "cccc"}, [("orvikit.js?v=bbbb", True)]),
        ]
        for listing, asked in cases:
            if listing is not None:
                self.write_listing(listing)
            for name, kept in asked:
                with self.subTest(listing=listing, name=name):
                    self.assertEqual(self.caching(name), IMMUTABLE if kept else "no-cache")


class Port(unittest.TestCase):
    """A port that cannot be used is said in one line, naming how to give another."""

    def serve(self, port):
        with tempfile.TemporaryDirectory() as folder:
            return subprocess.run([sys.executable, os.path.join(HERE, "serve.py"), folder, port],
                                  capture_output=True, text=True, timeout=30)

    def test_a_port_in_use_or_not_a_port_is_one_line(self):
        with socket.socket() as busy:
            busy.bind(("127.0.0.1", 0))
            busy.listen()
            port = str(busy.getsockname()[1])
            cases = [(port, f"serve: port {port} is in use; give another (tools/web/serve.sh PORT, 0 takes a free one)"),
                     ("http", "serve: the port must be a whole number from 0 to 65535 (0 takes a free one), not 'http'"),
                     ("65536", "serve: the port must be a whole number from 0 to 65535 (0 takes a free one), not '65536'")]
            for asked, said in cases:
                with self.subTest(port=asked):
                    run = self.serve(asked)
                    self.assertEqual((run.returncode, run.stdout, run.stderr), (1, "", said + "\n"))


if __name__ == "__main__":
    unittest.main()

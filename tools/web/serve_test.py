#!/usr/bin/python3
"""Cases of serve.py's caching: a file asked for by the hash the listing gives it is kept for a
year, any other name or hash is revalidated, and a listing written anew while the server runs
(a rebuild) is the one that counts from then on, as is one that comes after the server started."""
import functools
import http.server
import json
import os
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


if __name__ == "__main__":
    unittest.main()

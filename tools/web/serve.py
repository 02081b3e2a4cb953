#!/usr/bin/python3
"""Serves a folder (the built web page) on the loopback address as a real host would, and prints
the page's address as soon as it listens. Usage: serve.py DIR [PORT]; port 0, the default, takes
a free one.

Each file goes out pre-compressed when the folder holds a smaller FILE.br or FILE.gz and the
browser takes that encoding (brotli first), with its type (application/wasm for the game, so
that it compiles while it downloads). A file asked for by its content hash (FILE?v=HASH, as the
page names them, HASH from orvikit-files.json) never changes and is kept for a year; anything
else, the page and its service worker first of all, is revalidated at each use (ETag). The
listing is read again only when it changes (a rebuild while the server runs)."""
import email.utils
import errno
import functools
import http.server
import json
import os
import sys
import threading
import urllib.parse

YEAR = 365 * 24 * 3600
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".png": "image/png", ".webp": "image/webp",
         ".jpg": "image/jpeg", ".svg": "image/svg+xml", ".css": "text/css; charset=utf-8"}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
LISTING = "orvikit-files.json"


class Listing:
    """The files' hashes from the folder's orvikit-files.json, read again when the file changes;
    none while it is missing or being written (then it is read again at the next request)."""

    def __init__(self, directory):
        self.path = os.path.join(directory, LISTING)
        self.lock = threading.Lock()
        self.seen = None
        self.current = {}

    def hashes(self):
        try:
            stat = os.stat(self.path)
            seen = (stat.st_mtime_ns, stat.st_size, stat.st_ino)
        except OSError:
            seen = None
        with self.lock:
            if seen is None or seen != self.seen:
                self.seen, self.current = seen, {}
                try:
                    with open(self.path) as f:
                        self.current = {name: entry.get("hash") for name, entry in json.load(f).items()}
                except (OSError, ValueError):
                    self.seen = None
            return self.current


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, directory, listing, **kwargs):
        self.listing = listing
        super().__init__(*args, directory=directory, **kwargs)

    def send_head(self):
        url = urllib.parse.urlsplit(self.path)
        name = urllib.parse.unquote(url.path).lstrip("/")
        path = os.path.join(self.directory, name)
        # Only the folder's own files, nothing above it and no listings of folders.
        if not name or "/" in name or name.startswith(".") or not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, sent = None, path
        for coding, suffix in ENCODINGS:
            if coding in accepted and os.path.isfile(path + suffix) and \
                    os.path.getsize(path + suffix) < os.path.getsize(sent):
                encoding, sent = coding, path + suffix
        stat = os.stat(sent)
        etag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-{encoding or "identity"}"'
        version = urllib.parse.parse_qs(url.query).get("v", [None])[0]
        immutable = version is not None and version == self.listing.hashes().get(name)
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_caching(etag, immutable)
            self.end_headers()
            return None
        f = open(sent, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_caching(etag, immutable)
        self.end_headers()
        return f

    def send_caching(self, etag, immutable):
        self.send_header("ETag", etag)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", f"public, max-age={YEAR}, immutable" if immutable else "no-cache")

    def log_message(self, format, *args):
        sys.stderr.write("serve: " + (format % args) + "\n")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py DIR [PORT]")
    port = sys.argv[2] if len(sys.argv) == 3 else "0"
    if not port.isdigit() or int(port) > 65535:
        sys.exit(f"serve: the port must be a whole number from 0 to 65535 (0 takes a free one), not {port!r}")
    directory = os.path.abspath(sys.argv[1])
    handler = functools.partial(Handler, directory=directory, listing=Listing(directory))
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", int(port)), handler)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            sys.exit(f"serve: port {port} is in use; give another (tools/web/serve.sh PORT, 0 takes a free one)")
        sys.exit(f"serve: cannot listen on 127.0.0.1:{port}: {e.strerror}")
    with server:
        print(f"http://127.0.0.1:{server.server_address[1]}/orvikit.html", flush=True)
        print("serve: open the address above in a browser; Ctrl-C stops", file=sys.stderr, flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()

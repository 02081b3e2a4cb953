#!/usr/bin/python3
"""Benchmark of the browser version (build/web, the `web` preset) over a slow mobile link: the
page served as tools/web/serve.sh serves it, opened in headless Chromium with a fresh profile and
the browser's cache off, at a pixel ratio of 1 unless told (2: a tablet, which fetches the
pictures' twins), with the DevTools protocol's network emulation at "Slow 4G" (1.6 Mbit/s down,
750 kbit/s up, 150 ms latency) and, for comparison, unthrottled. For each it prints, as medians
of several runs: the time from the navigation's start to the first drawn frame of the title
screen, the time when every file the page asked for is in, the bytes that came over the wire
before that first frame, and a repeat visit to its first frame (the same profile: the page and
its files from the service worker, which kept them on the first visit). Then every file the page
fetched with its size raw, with gzip -9 and with brotli, as the build keeps them compressed
(orvikit-files.json)."""
import argparse
import json
import os
import statistics
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402

# Bytes per second and milliseconds, as the DevTools protocol takes them.
SLOW_4G = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8}
UNTHROTTLED = {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
# The network is taken as quiet, every file in, when no request is open for this long.
QUIET_SECONDS = 3.0


def network_log(tab, since):
    """The requests among tab.events[since:]: id -> {url, start, end, bytes, timeline}, where
    timeline holds (timestamp, bytes) of each piece received; times in the protocol's seconds."""
    requests = {}
    for e in tab.events[since:]:
        method, p = e["method"], e["params"]
        if method == "Network.requestWillBeSent":
            requests[p["requestId"]] = {"url": p["request"]["url"], "start": p["timestamp"], "end": None,
                                        "bytes": 0, "timeline": [], "failed": False}
        elif p.get("requestId") not in requests:
            continue
        elif method == "Network.dataReceived":
            requests[p["requestId"]]["timeline"].append((p["timestamp"], p["encodedDataLength"]))
        elif method == "Network.loadingFinished":
            requests[p["requestId"]].update(end=p["timestamp"], bytes=p["encodedDataLength"])
        elif method == "Network.loadingFailed":
            requests[p["requestId"]].update(end=p["timestamp"], failed=True)
    return requests


def wait_quiet(tab, since, seconds):
    """Waits until every request is over and none has started for QUIET_SECONDS; the requests."""
    deadline = time.time() + seconds
    while True:
        requests = network_log(tab, since)
        open_ones = [r["url"] for r in requests.values() if r["end"] is None]
        if not open_ones:
            tab.pump(QUIET_SECONDS)
            if len(network_log(tab, since)) == len(requests):
                return requests
        elif time.time() > deadline:
            raise browser.Failure(f"files still coming after {seconds} s: {open_ones}")
        else:
            tab.pump(0.2)


def one_run(url, conditions, ratio):
    tab = browser.Browser()
    try:
        tab.send("Emulation.setDeviceMetricsOverride", width=1024, height=768, deviceScaleFactor=ratio, mobile=False)
        tab.send("Network.enable")
        tab.send("Network.emulateNetworkConditions", **conditions)
        tab.open_page(url)
        first = tab.first_draw(180)
        requests = wait_quiet(tab, 0, 180)
        failed = [r["url"] for r in requests.values() if r["failed"]]
        if failed:
            raise browser.Failure(f"failed loads: {failed}")
        # The protocol's clock at the navigation's start: the page's own request went out at its
        # fetchStart, in milliseconds after that start.
        page = min(requests.values(), key=lambda r: r["start"])
        origin = page["start"] - tab.evaluate("performance.getEntriesByType('navigation')[0].fetchStart") / 1000
        all_in = (max(r["end"] for r in requests.values()) - origin) * 1000
        before = sum(n for r in requests.values() for t, n in r["timeline"] if (t - origin) * 1000 <= first)
        files = sorted({urllib.parse.urlparse(r["url"]).path.lstrip("/") for r in requests.values()})

        # A repeat visit: the same profile, the service worker's files, the browser's cache on.
        tab.send("Network.setCacheDisabled", cacheDisabled=False)
        tab.revisit()
        repeat = tab.first_draw(180)
    finally:
        tab.close()
    return first, all_in, before, repeat, files


def sizes(files):
    with open(os.path.join(browser.page_dir(), "orvikit-files.json")) as f:
        listing = json.load(f)
    print(f"{'file':<24}{'bytes':>12}{'gzip -9':>12}{'brotli':>12}")
    total = [0, 0, 0]
    for name in files:
        entry = listing.get(name)
        if entry is None:
            continue
        row = [entry["bytes"], entry.get("gz", 0), entry.get("br", 0)]
        total = [a + b for a, b in zip(total, row)]
        print(f"{name:<24}" + "".join(f"{n:>12,}" for n in row))
    print(f"{'all':<24}" + "".join(f"{n:>12,}" for n in total))
    if not all("br" in listing[name] for name in files if name in listing):
        print("(no brotli copies in the build: install python3-brotli and build again for its column)")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--ratio", type=float, default=1, help="the device's pixel ratio (2: a tablet, which "
                        "fetches the pictures' twins)")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(browser.page_dir(), "orvikit-files.json")):
        sys.exit("web slow link bench: no site in build/web; build the web preset first")
    server = browser.Server()
    results = {}
    try:
        for name, conditions in (("Slow 4G", SLOW_4G), ("unthrottled", UNTHROTTLED)):
            results[name] = [one_run(server.url, conditions, args.ratio) for _ in range(args.runs)]
    finally:
        server.close()
    print(f"{args.runs} runs in headless Chromium through tools/web/serve.py at pixel ratio {args.ratio:g}, "
          "median (lowest - highest):")
    print(f"  {'':<36}" + "".join(f"{name:>26}" for name in results))
    rows = [("first drawn frame of the title", 0, "s"), ("every file in", 1, "s"),
            ("bytes before the title", 2, "B"), ("repeat visit: first drawn frame", 3, "s")]
    for what, i, unit in rows:
        cells = []
        for runs in results.values():
            values = [r[i] for r in runs]
            if unit == "s":
                cells.append(f"{statistics.median(values) / 1000:.2f} s ({min(values) / 1000:.2f} - "
                             f"{max(values) / 1000:.2f})")
            else:
                cells.append(f"{statistics.median(values):,.0f}")
        print(f"  {what:<36}" + "".join(f"{c:>26}" for c in cells))
    print()
    sizes(sorted({f for runs in results.values() for r in runs for f in r[4]}))


if __name__ == "__main__":
    main()

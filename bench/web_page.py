#!/usr/bin/python3
"""Benchmark of the browser version (build/web, the `web` preset): the sizes of the files a host
serves, raw and gzipped; and over several runs in headless Chromium from the loopback server
(software WebGL), the time from the page's start to its first drawn frame and, on the title
screen, the time the browser spends in each frame's callback (the game's pass) and the time
between frames. Prints the median of the runs and the spread."""
import argparse
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402


def sizes():
    print(f"{'file':<14}{'bytes':>12}{'gzip -9':>12}")
    total = [0, 0]
    for name in ("orvikit.html", "orvikit.js", "orvikit.wasm", "orvikit.data"):
        with open(os.path.join(browser.page_dir(), name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total[0] += len(data)
        total[1] += packed
        print(f"{name:<14}{len(data):>12,}{packed:>12,}")
    print(f"{'all':<14}{total[0]:>12,}{total[1]:>12,}")


def one_run(url, seconds):
    tab = browser.Browser()
    try:
        tab.send("Emulation.setDeviceMetricsOverride", width=1024, height=768, deviceScaleFactor=1, mobile=False)
        tab.open_page(url)
        deadline = time.time() + 60
        while tab.evaluate("window.__firstDraw") is None:
            if time.time() > deadline:
                raise browser.Failure("no frame drawn within 60 s")
            tab.pump(0.05)
        first = tab.evaluate("window.__firstDraw")
        tab.pump(1.0)  # the title screen settles
        start = tab.evaluate("window.__frames.length")
        tab.pump(seconds)
        frames = tab.evaluate("window.__frames")[start:]
    finally:
        tab.close()
    work = [f[1] for f in frames]
    gaps = [b[0] - a[0] for a, b in zip(frames, frames[1:])]
    return first, statistics.median(work), statistics.median(gaps), len(frames)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=3.0, help="time on the title screen per run")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(browser.page_dir(), "orvikit.html")):
        sys.exit("web bench: no page in build/web; build the web preset first")
    sizes()
    server = browser.Server()
    try:
        runs = [one_run(server.url, args.seconds) for _ in range(args.runs)]
    finally:
        server.close()
    print(f"\n{args.runs} runs in headless Chromium, median (lowest - highest):")
    for i, what in enumerate(["page start to first drawn frame", "title screen: frame callback",
                              "title screen: time between frames"]):
        values = [r[i] for r in runs]
        print(f"  {what:<36}{statistics.median(values):8.1f} ms  ({min(values):.1f} - {max(values):.1f})")
    print(f"  frames counted per run: {', '.join(str(r[3]) for r in runs)}")


if __name__ == "__main__":
    main()

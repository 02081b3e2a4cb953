#!/usr/bin/python3
"""Benchmark of the browser version (build/web, the `web` preset), over several runs in headless
Chromium from the loopback page server (software WebGL), medians with their spread:

- the bytes of every file a host serves, raw and as the server sends them pre-compressed
  (gzip -9 and brotli, from orvikit-files.json);
- the time from the page's start to its first drawn frame (the title screen): on a first visit
  (a fresh profile) and on a repeat visit (the same profile, the files from the service worker);
- on the title screen, the time each frame's callback takes (the game's pass) and the time
  between frames;
- idle CPU: the CPU time per second of the page's renderer process on the still number menu,
  against the same page on the title screen."""
import argparse
import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser  # noqa: E402

W, H = 1024, 768


def sizes():
    with open(os.path.join(browser.page_dir(), "orvikit-files.json")) as f:
        listing = json.load(f)
    print(f"{'file':<22}{'bytes':>12}{'gzip -9':>12}{'brotli':>12}")
    total = [0, 0, 0]
    for name, entry in sorted(listing.items()):
        row = [entry["bytes"], entry.get("gz", entry["bytes"]), entry.get("br", entry["bytes"])]
        total = [t + r for t, r in zip(total, row)]
        print(f"{name:<22}" + "".join(f"{v:>12,}" for v in row))
    print(f"{'all':<22}" + "".join(f"{v:>12,}" for v in total))


def renderer_cpu(tab):
    """CPU seconds used so far by the renderer processes."""
    info = tab.browser_command("SystemInfo.getProcessInfo")
    return sum(p["cpuTime"] for p in info["processInfo"] if p["type"] == "renderer")


def idle(tab, seconds):
    start = renderer_cpu(tab)
    tab.pump(seconds)
    return (renderer_cpu(tab) - start) / seconds


def tap(tab, x, y):
    point = {"x": x, "y": H - y, "id": 0}
    tab.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
    tab.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def one_run(url, seconds):
    tab = browser.Browser()
    try:
        tab.send("Emulation.setDeviceMetricsOverride", width=W, height=H, deviceScaleFactor=1, mobile=False)
        tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        tab.open_page(url)
        first = tab.first_draw()
        tab.pump(1.0)  # the title screen settles
        start = tab.evaluate("window.__frames.length")
        tab.pump(seconds)
        frames = tab.evaluate("window.__frames")[start:]
        title_cpu = idle(tab, seconds)
        tap(tab, 546, 256)  # Play: the activity menu
        tab.pump(1.5)
        tap(tab, 725, 245)  # the numbers tile: the number menu, where nothing moves
        tab.wait_for_console('"name":"LevelScreenMath"', 10)
        tab.pump(2.0)
        menu_cpu = idle(tab, seconds)
        # The repeat visit: the same profile, with the service worker's files kept.
        tab.evaluate("navigator.serviceWorker.ready.then(() => caches.keys()).then((k) => k.length)")
        tab.revisit(url)
        repeat = tab.first_draw()
        if tab.evaluate("navigator.serviceWorker.controller === null"):
            raise browser.Failure("the repeat visit was not served by the service worker")
    finally:
        tab.close()
    work = [f[1] for f in frames]
    gaps = [b[0] - a[0] for a, b in zip(frames, frames[1:])]
    return first, repeat, statistics.median(work), statistics.median(gaps), title_cpu * 100, menu_cpu * 100


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=3.0, help="time on each measured screen per run")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(browser.page_dir(), "orvikit-files.json")):
        sys.exit("web bench: no site in build/web; build the web preset first")
    sizes()
    server = browser.Server()
    try:
        runs = [one_run(server.url, args.seconds) for _ in range(args.runs)]
    finally:
        server.close()
    print(f"\n{args.runs} runs in headless Chromium, median (lowest - highest):")
    for i, (what, unit) in enumerate([("page start to first drawn frame, first visit", "ms"),
                                      ("page start to first drawn frame, repeat visit", "ms"),
                                      ("title screen: frame callback", "ms"),
                                      ("title screen: time between frames", "ms"),
                                      ("renderer CPU, title screen", "%"),
                                      ("renderer CPU, still number menu", "%")]):
        values = [r[i] for r in runs]
        print(f"  {what:<48}{statistics.median(values):8.1f} {unit:<2}  ({min(values):.1f} - {max(values):.1f})")


if __name__ == "__main__":
    main()

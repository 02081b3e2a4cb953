#!/usr/bin/python3
"""The browser version's figures against a bare page, side by side in one run: headless Chromium
as a touch tablet at pixel ratio 2 (a 2048 x 1536 canvas), both pages served by the tests' page
server as tools/web/serve.sh serves them. The bare page (bench/web_anchor.c: SDL2 alone) is
built here, into build/web-anchor, with the same Emscripten and the same browser libraries as
the game (${XDG_CACHE_HOME:-~/.cache}/orvikit-web/libs), and kept compressed beside it as the
game's files are. Medians of the runs with their range, and the ratios:

- the title's first drawn frame on a fresh visit at "Slow 4G" (1.6 Mbit/s, 150 ms), against the
  bare page's first frame, with the time the bytes before the title take at the link's speed;
- the bytes before the title as sent, and the program's own with brotli against the bare one's;
- the page's and the GPU process's CPU time per second on the title (its idle animations),
  against the bare page clearing its whole canvas every frame;
- the page's CPU time per second on the still number menu, against a bare frame callback that
  does nothing (the limit is 0: no callback at all), and the frame callbacks it had a second.

    bench/web_figures.py [--runs N] [--seconds S] [--site DIR]"""
import argparse
import gzip
import json
import os
import statistics
import subprocess
import sys

import brotli

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
sys.path.insert(0, HERE)
import browser  # noqa: E402
import web_slow_link  # noqa: E402

ANCHOR_DIR = os.path.join(ROOT, "build", "web-anchor")
SHELL = """<!doctype html>
<html><head><meta charset="utf-8"><title>anchor</title>
<style>html, body { margin: 0; background: #000; } canvas { display: block; width: 1024px; height: 768px; }</style>
</head><body><canvas id="canvas" oncontextmenu="event.preventDefault()"></canvas>
<script>var Module = { canvas: document.getElementById('canvas') };</script>
{{{ SCRIPT }}}
</body></html>
"""


def libraries():
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    libs = os.path.join(cache, "orvikit-web", "libs")
    if not os.path.exists(os.path.join(libs, "recipe")):
        sys.exit(f"web figures: no browser libraries in {libs}: run tools/web/setup.sh first")
    return libs


def build_anchor():
    libs = libraries()
    os.makedirs(ANCHOR_DIR, exist_ok=True)
    shell = os.path.join(ANCHOR_DIR, "shell.html")
    with open(shell, "w") as f:
        f.write(SHELL)
    env = dict(os.environ, EMSDK_PYTHON="/usr/bin/python3", NODE_PATH="/usr/share/nodejs")
    out = os.path.join(ANCHOR_DIR, "anchor.html")
    subprocess.run(["emcc", "-Oz", "-flto", os.path.join(HERE, "web_anchor.c"), "-I", os.path.join(libs, "include", "SDL2"),
                    "-L", os.path.join(libs, "lib"), "-lSDL2", "-o", out, "--shell-file", shell, "-sENVIRONMENT=web",
                    "-sMINIFY_HTML=0", "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@" +
                    os.path.join(ROOT, "platform", "web", "library_funcs.json")], check=True, env=env)
    wasm = os.path.join(ANCHOR_DIR, "anchor.wasm")
    subprocess.run(["wasm-opt", "-Oz", wasm, "-o", wasm], check=True)
    for name in ("anchor.html", "anchor.js", "anchor.wasm"):
        path = os.path.join(ANCHOR_DIR, name)
        data = open(path, "rb").read()
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(data, 9))
        with open(path + ".br", "wb") as f:
            f.write(brotli.compress(data, quality=11))
    return len(brotli.compress(open(wasm, "rb").read(), quality=11))


def process_cpu(tab, types):
    info = tab.browser_command("SystemInfo.getProcessInfo")
    return sum(p["cpuTime"] for p in info["processInfo"] if p["type"] in types)


def cpu_per_second(tab, seconds, types):
    start = process_cpu(tab, types)
    tab.pump(seconds)
    return (process_cpu(tab, types) - start) / seconds


def tablet():
    tab = browser.Browser()
    tab.send("Emulation.setDeviceMetricsOverride", width=1024, height=768, deviceScaleFactor=2, mobile=False)
    tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    return tab


def tap(tab, x, y):
    point = {"x": x, "y": 768 - y, "id": 0}
    tab.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
    tab.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def game_cpu(url, seconds):
    tab = tablet()
    try:
        tab.open_page(url)
        tab.first_draw(120)
        tab.pump(3.0)  # the title settles, the other packages come in
        title = cpu_per_second(tab, seconds, ("renderer", "gpu"))
        tap(tab, 546, 256)  # Play: the activity menu
        tab.pump(1.5)
        tap(tab, 725, 245)  # the numbers tile: the number menu, where nothing moves
        tab.wait_for_console('"name":"LevelScreenMath"', 20)
        tab.pump(2.0)
        frames = tab.evaluate("window.__frames.length")
        menu = cpu_per_second(tab, seconds, ("renderer",))
        callbacks = (tab.evaluate("window.__frames.length") - frames) / seconds
    finally:
        tab.close()
    return title, menu, callbacks


def anchor_cpu(url, seconds, types):
    tab = tablet()
    try:
        tab.open_page(url)
        tab.first_draw(60)
        tab.pump(1.0)
        return cpu_per_second(tab, seconds, types)
    finally:
        tab.close()


def spread(values, unit=""):
    return f"{statistics.median(values):.3f}{unit} ({min(values):.3f}-{max(values):.3f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=30.0, help="time of each CPU measurement")
    parser.add_argument("--site", default=browser.page_dir(), help="the game's site (default build/web)")
    args = parser.parse_args()
    listing_path = os.path.join(args.site, "orvikit-files.json")
    if not os.path.exists(listing_path):
        sys.exit("web figures: no site in build/web; build the web preset first")
    with open(listing_path) as f:
        program_br = json.load(f)["orvikit.wasm"]["br"]
    anchor_br = build_anchor()
    game_server, anchor_server = browser.Server(args.site), browser.Server(ANCHOR_DIR)
    anchor_url = anchor_server.url.replace("orvikit.html", "anchor.html")
    rows = {k: [] for k in ("title", "bytes", "anchor_title", "cpu", "anchor_cpu", "menu", "anchor_idle", "callbacks")}
    try:
        for _ in range(args.runs):
            first, _, before, _, _ = web_slow_link.one_run(game_server.url, web_slow_link.SLOW_4G, 2)
            rows["title"].append(first / 1000)
            rows["bytes"].append(before)
            rows["anchor_title"].append(web_slow_link.one_run(anchor_url + "?clear", web_slow_link.SLOW_4G, 2)[0] / 1000)
            title, menu, callbacks = game_cpu(game_server.url, args.seconds)
            rows["cpu"].append(title)
            rows["menu"].append(menu)
            rows["callbacks"].append(callbacks)
            rows["anchor_cpu"].append(anchor_cpu(anchor_url + "?clear", args.seconds, ("renderer", "gpu")))
            rows["anchor_idle"].append(anchor_cpu(anchor_url + "?idle", args.seconds, ("renderer",)))
    finally:
        game_server.close()
        anchor_server.close()
    med = {k: statistics.median(v) for k, v in rows.items()}
    link_seconds = med["bytes"] / (web_slow_link.SLOW_4G["downloadThroughput"])
    print(f"{args.runs} runs in headless Chromium, a touch tablet at pixel ratio 2, median (lowest-highest):")
    print(f"  title at Slow 4G, fresh        game {spread(rows['title'], ' s')}; bare page "
          f"{spread(rows['anchor_title'], ' s')}; the bytes before the title at link speed {link_seconds:.2f} s; "
          f"{med['title'] / med['anchor_title']:.2f} x the bare page")
    print(f"  bytes before the title         {med['bytes'] / 1000:,.0f} KB as sent, of which the program "
          f"{program_br / 1000:,.0f} KB (brotli); bare program {anchor_br / 1000:,.0f} KB; "
          f"{program_br / anchor_br:.2f} x for the program")
    print(f"  page + GPU CPU, title          {spread(rows['cpu'], ' s/s')}; bare loop clearing the canvas "
          f"{spread(rows['anchor_cpu'], ' s/s')}; {med['cpu'] / med['anchor_cpu']:.2f} x")
    print(f"  page CPU, still number menu    {spread(rows['menu'], ' s/s')}; bare callback doing nothing "
          f"{spread(rows['anchor_idle'], ' s/s')}; {med['menu'] / med['anchor_idle']:.2f} x (the limit: 0); "
          f"{med['callbacks']:.1f} frame callbacks a second")


if __name__ == "__main__":
    main()

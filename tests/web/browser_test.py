#!/usr/bin/python3
"""The game in a real browser: headless Chromium opens the built page from the loopback server
and plays it with the mouse, touches and keys, checking by pixels and by the page's console that
each screen is drawn and answers, that sound reaches the page's audio output, that a hidden page
pauses the game, and that no page fault or failed load happened. Exits 0 when all passed."""
import argparse
import json
import os
import sys
import time

from PIL import Image, ImageChops, ImageStat

import browser
from browser import Failure, log

W, H = 1024, 768
ASSETS = os.path.join(browser.ROOT, "assets")

# Design boxes (x0, y0, x1, y1; origin bottom-left) where a screen shows only its background.
TITLE_BG = ("Main_ms_bg.png", [(150, 380, 430, 600), (700, 0, 1024, 150)])
ACTIVITY_BG = ("Main_lvlbg.png", [(0, 0, 1024, 100), (905, 0, 1024, 768)])
SPELLING_BG = ("Common_BG.png", [(120, 660, 1024, 768)])


def screen_box(box, size=(W, H)):
    """A design box in page pixels (origin top-left) for a page of `size`."""
    x0, y0, x1, y1 = box
    sx, sy = size[0] / W, size[1] / H
    return (round(x0 * sx), round((H - y1) * sy), round(x1 * sx), round((H - y0) * sy))


def difference(a, b):
    """Mean difference of two pictures of one size, 0 (the same) to 255."""
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


def expect_background(shot, background, what):
    """Where the screen shows only its background, the page shows that picture, stretched over
    the page as it is over the window."""
    name, boxes = background
    picture = Image.open(os.path.join(ASSETS, name)).convert("RGB").resize(shot.size, Image.BILINEAR)
    for box in boxes:
        area = screen_box(box, shot.size)
        d = difference(shot.crop(area), picture.crop(area))
        if d > 12:
            raise Failure(f"{what}: the page does not show {name} at {box} (difference {d:.1f})")


def expect_changed(before, after, box, what, least=20):
    area = screen_box(box, after.size)
    d = difference(before.crop(area), after.crop(area))
    if d < least:
        raise Failure(f"{what}: nothing changed at {box} (difference {d:.1f})")


class Game:
    """The page and the ways a child works it, in design units."""

    def __init__(self, tab):
        self.tab = tab

    def page_point(self, x, y):
        return x * self.size[0] / W, (H - y) * self.size[1] / H

    size = (W, H)

    def mouse(self, kind, x, y, buttons=1):
        px, py = self.page_point(x, y)
        self.tab.send("Input.dispatchMouseEvent", type=kind, x=px, y=py, button="left",
                      buttons=buttons, clickCount=1)

    # A mouse comes to a place before it presses there; the press itself carries no position for
    # the game, as with a real mouse.
    def click(self, x, y):
        self.mouse("mouseMoved", x, y, buttons=0)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y, buttons=0)

    def mouse_drag(self, x0, y0, x1, y1, steps=10):
        self.mouse("mouseMoved", x0, y0, buttons=0)
        self.mouse("mousePressed", x0, y0)
        for i in range(1, steps + 1):
            self.mouse("mouseMoved", x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
            self.tab.pump(0.02)
        self.mouse("mouseReleased", x1, y1, buttons=0)

    def touch(self, kind, points):
        touches = []
        for ident, (x, y) in points:
            px, py = self.page_point(x, y)
            touches.append({"x": px, "y": py, "id": ident})
        self.tab.send("Input.dispatchTouchEvent", type=kind, touchPoints=touches)

    def tap(self, x, y):
        self.touch("touchStart", [(0, (x, y))])
        self.touch("touchEnd", [])

    def touch_drag(self, x0, y0, x1, y1, steps=10):
        self.touch("touchStart", [(0, (x0, y0))])
        for i in range(1, steps + 1):
            self.touch("touchMove", [(0, (x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps))])
            self.tab.pump(0.02)
        self.touch("touchEnd", [])

    def key(self, name, code):
        for kind in ("rawKeyDown", "keyUp"):
            self.tab.send("Input.dispatchKeyEvent", type=kind, key=name, code=name,
                          windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)

    def events(self):
        """The game's events so far, each an "event: " line of the console with one JSON object."""
        return [json.loads(line[len("event: "):]) for line in self.tab.console() if line.startswith("event: ")]

    def expect_event(self, kind, seconds=10, **fields):
        """Waits for a game event of `kind` after those seen so far, with the given fields."""
        start = getattr(self, "seen", 0)
        deadline = time.time() + seconds
        while True:
            events = self.events()
            for i in range(start, len(events)):
                e = events[i]
                if e["kind"] == kind and all(e.get(k) == v for k, v in fields.items()):
                    self.seen = i + 1
                    return e
            if time.time() > deadline:
                raise Failure(f"no game event {kind} {fields} within {seconds} s; the last ones: {events[-6:]}")
            self.tab.pump(0.05)

    shots = None  # a folder to keep each screen's picture in, or None

    def settle(self, seconds):
        self.tab.pump(seconds)
        shot = self.tab.screenshot()
        if self.shots:
            self.taken = getattr(self, "taken", 0) + 1
            shot.save(os.path.join(self.shots, f"{self.taken:02d}.png"))
        return shot


def expect_sound_heard(tab, what):
    """The page's audio output carries samples of the sound just started."""
    deadline = time.time() + 3
    level = 0
    while time.time() < deadline:
        level = max(level, tab.evaluate("window.__audioLevel()"))
        if level > 0.01:
            log(f"  heard: loudest sample {level:.3f}")
            return
        tab.pump(0.02)
    state = tab.evaluate("window.__audioState()")
    raise Failure(f"{what}: no sound reached the audio output (audio {state}, loudest sample {level})")


def check_faults(tab):
    """No uncaught page exception, failed request or error on the console; no asset fault."""
    problems = []
    for e in tab.events:
        method, params = e["method"], e["params"]
        if method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            problems.append("page exception: " + details.get("exception", {}).get("description", details["text"]))
        elif method == "Network.loadingFailed" and not params.get("canceled"):
            problems.append(f"failed load: {params.get('errorText')} ({params['requestId']})")
        elif method == "Network.responseReceived" and params["response"]["status"] >= 400:
            problems.append(f"failed load: {params['response']['status']} {params['response']['url']}")
        elif method == "Runtime.consoleAPICalled" and params["type"] == "error":
            problems.append("console error: " + " ".join(str(a.get("value", "")) for a in params["args"]))
    for line in tab.console():
        if "asset_error" in line or "cannot use" in line or "streaming compile failed" in line:
            problems.append("console: " + line)
    if problems:
        raise Failure("; ".join(problems))


def play(tab, url, shots):
    game = Game(tab)
    game.shots = shots
    tab.send("Emulation.setDeviceMetricsOverride", width=W, height=H, deviceScaleFactor=1, mobile=False)
    tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    tab.send("Target.setDiscoverTargets", discover=True)
    tab.open_page(url + "?seed=1")

    log("title screen")
    game.expect_event("scene", 60, name="MainScreenView")
    deadline = time.time() + 10
    while tab.evaluate("window.__firstDraw") is None or not tab.evaluate("document.getElementById('cover').hidden"):
        if time.time() > deadline:
            raise Failure("the loading cover never gave way to the game")
        tab.pump(0.1)
    if tab.evaluate("[Module.canvas.width, Module.canvas.height].join('x')") != f"{W}x{H}":
        raise Failure("the canvas does not fill the page")
    title = game.settle(0.5)
    expect_background(title, TITLE_BG, "title screen")

    log("a click on Play: its sound, heard, and the activity menu")
    game.click(546, 256)
    game.expect_event("sound", name="play_btn_click.mp3")
    expect_sound_heard(tab, "the Play button's sound")
    game.expect_event("scene", name="All_LevelScreen", fade=True)
    menu = game.settle(1.0)
    expect_background(menu, ACTIVITY_BG, "activity menu")
    expect_changed(title, menu, (446, 156, 646, 356), "activity menu")

    log("a tap on the spelling tile: the word menu")
    game.tap(311, 241)
    game.expect_event("sound", name="click.mp3")
    game.expect_event("scene", name="LevelScreenSpellingLearn")
    words = game.settle(1.0)
    expect_background(words, SPELLING_BG, "spelling word menu")
    expect_changed(menu, words, (134, 424, 474, 684), "spelling word menu")

    log("a tap on the first word list: the play area, and letters dragged into their boxes")
    game.tap(519, 547)
    game.expect_event("scene", name="PlayAreaSpelling")
    scattered = game.settle(4.0)
    # With seed 1 the word is "Cow": its C at (722, 250) belongs in the first box, its o at
    # (283, 304) in the second.
    game.mouse_drag(722, 250, 330, 77)
    game.expect_event("sound", name="right.mp3")
    placed = game.settle(1.0)
    expect_changed(scattered, placed, (700, 215, 745, 285), "the dragged C's place")
    expect_changed(scattered, placed, (310, 45, 350, 110), "the first box")
    # The o with a second finger while the first one rests on the sky: touches keep their ids.
    game.touch("touchStart", [(0, (900, 700))])
    game.touch("touchStart", [(0, (900, 700)), (1, (283, 304))])
    for i in range(1, 11):
        game.touch("touchMove", [(0, (900, 700)), (1, (283 + (506 - 283) * i / 10, 304 + (79 - 304) * i / 10))])
        tab.pump(0.02)
    game.touch("touchEnd", [(0, (900, 700))])
    game.touch("touchEnd", [])
    game.expect_event("sound", name="right.mp3")
    second = game.settle(1.0)
    expect_changed(placed, second, (265, 270, 300, 340), "the dragged o's place")
    expect_changed(placed, second, (486, 45, 526, 110), "the second box")
    # The w with one finger completes the word: the next word comes.
    game.touch_drag(247, 155, 673, 82)
    game.expect_event("sound", name="right.mp3")
    game.expect_event("sound", name="level_complete.mp3")
    game.expect_event("scene", name="PlayAreaSpelling")
    game.settle(2.0)

    log("a hidden page: sound paused and time stopped until it is shown")
    # Another tab in front hides the page; a hidden page gets no frames.
    other = tab.send("Target.createTarget", url="about:blank", background=False)["targetId"]
    tab.pump(0.5)
    if not tab.evaluate("document.hidden"):
        raise Failure("the page did not become hidden behind another tab")
    tab.pump(1.0)
    tab.send("Target.closeTarget", targetId=other)
    tab.send("Page.bringToFront")
    tab.pump(0.5)
    paused = game.expect_event("sound_pause_all")
    resumed = game.expect_event("sound_resume_all")
    if paused["t"] != resumed["t"]:
        raise Failure(f"the game's time ran while the page was hidden: {paused} / {resumed}")

    log("the back keys: Escape and Backspace, one screen each")
    game.key("Escape", 27)
    game.expect_event("scene", name="LevelScreenSpellingLearn")
    tab.pump(1.0)  # input is off while the fade runs
    game.key("Backspace", 8)
    game.expect_event("scene", name="All_LevelScreen")
    back = game.settle(1.0)
    expect_background(back, ACTIVITY_BG, "activity menu after the back keys")

    log("typing into the tracing screen's text field; Backspace deletes there")
    game.click(713, 555)
    game.expect_event("scene", name="Level_screenTraceWords")
    tab.pump(1.0)
    game.tap(268, 492)
    game.expect_event("scene", name="playArea")
    empty = game.settle(1.0)
    game.tap(304, 738)
    tab.pump(0.3)
    for letter in "Hi":
        tab.send("Input.dispatchKeyEvent", type="keyDown", key=letter, text=letter)
        tab.send("Input.dispatchKeyEvent", type="keyUp", key=letter)
    typed = game.settle(0.5)
    field = (190, 723, 418, 753)
    expect_changed(empty, typed, field, "the typed text", least=3)
    game.key("Backspace", 8)
    deleted = game.settle(0.5)
    expect_changed(typed, deleted, field, "the text after Backspace", least=1)
    if any(e["kind"] == "scene" for e in game.events()[game.seen:]):
        raise Failure("Backspace in the text field left the screen")
    game.key("Escape", 27)
    game.expect_event("scene", name="Level_screenTraceWords")
    tab.pump(1.0)
    game.key("Escape", 27)
    game.expect_event("scene", name="All_LevelScreen")
    tab.pump(1.0)

    log("the page resized: the design grid stretched over it")
    game.size = (800, 600)
    tab.send("Emulation.setDeviceMetricsOverride", width=800, height=600, deviceScaleFactor=1, mobile=False)
    game.key("Escape", 27)
    game.expect_event("scene", name="MainScreenView")
    small = game.settle(1.0)
    if small.size != (800, 600) or tab.evaluate("Module.canvas.width") != 800:
        raise Failure(f"the canvas did not follow the page to 800 x 600 ({small.size})")
    expect_background(small, TITLE_BG, "title screen at 800 x 600")

    log("at ratio 1 the pictures' twins at twice the size are never asked for")
    deadline = time.time() + 30
    while not tab.evaluate("Module.packageIn('letters')"):
        if time.time() > deadline:
            raise Failure("the last package never came in")
        tab.pump(0.1)
    tab.pump(0.5)
    if tab.evaluate("performance.getEntriesByType('resource').some((e) => e.name.includes('orvikit-twins'))"):
        raise Failure("a page at ratio 1 fetched the pictures' twins")

    log("the store link: a new tab from the grown-ups' corner, once the grown-up's gate is passed")
    game.tap(68, 702)
    # The gate writes the digits it asks for to the log, which the page prints on its console.
    deadline = time.time() + 10
    while not (asks := [line for line in tab.console() if line.startswith("GrownUpGate: asks ")]):
        if time.time() > deadline:
            raise Failure("the store button opened no grown-up's gate")
        tab.pump(0.1)
    asked = asks[-1].split()[2:]
    tab.pump(0.3)
    for digit in map(int, asked):
        # The keypad: 1 to 5 on the upper row, 6 to 9 and 0 on the lower one.
        slot = 9 if digit == 0 else digit - 1
        game.tap(320 + 96 * (slot % 5), (318, 226)[slot // 5])
    tab.wait_for_console("GrownUpsCorner: opened", 10)
    if any(e["kind"] == "url" for e in game.events()[game.seen:]):
        raise Failure("the gate opened the store link itself, not the grown-ups' corner")
    game.tap(300, 108)  # the corner's More games
    link = game.expect_event("url")
    if "/store/apps/developer" not in link["url"]:
        raise Failure(f"the store link is wrong: {link}")
    deadline = time.time() + 5
    while not (store := [e["params"]["targetInfo"] for e in tab.events
                         if e["method"] in ("Target.targetCreated", "Target.targetInfoChanged")
                         and e["params"]["targetInfo"]["type"] == "page"
                         and "/store/apps/developer" in e["params"]["targetInfo"]["url"]]):
        if time.time() > deadline:
            raise Failure("the store link opened no tab")
        tab.pump(0.1)
    # The new tab hides the game's page until it is closed.
    tab.send("Target.closeTarget", targetId=store[0]["targetId"])
    tab.send("Page.bringToFront")
    tab.pump(1.0)

    log("the back key on the title screen: the game ends and the page says so")
    game.key("Escape", 27)
    game.expect_event("end")
    deadline = time.time() + 5
    while "Thank you" not in (tab.evaluate("document.getElementById('message').textContent") or ""):
        if time.time() > deadline:
            raise Failure("the page does not say that the game has ended")
        tab.pump(0.1)

    check_faults(tab)


# Pages that cannot run the game: what is taken from the browser, and what the page must say.
NO_GAME_CASES = [
    ("no WebAssembly", {"script": "delete window.WebAssembly"}, "needs a browser that runs WebAssembly"),
    ("no WebGL", {"script": "HTMLCanvasElement.prototype.getContext = function () { return null; }"},
     "needs WebGL"),
    ("no title package", {"blocked": "*orvikit-title.data*"}, "could not be loaded"),
]


def check_no_game_pages(url):
    for name, take, expected in NO_GAME_CASES:
        log(f"a page with {name}: it says why there is no game")
        tab = browser.Browser(W, H)
        try:
            tab.send("Network.enable")
            if "script" in take:
                tab.send("Page.addScriptToEvaluateOnNewDocument", source=take["script"])
            if "blocked" in take:
                tab.send("Network.setBlockedURLs", urls=[take["blocked"]])
            tab.open_page(url, probes=False)
            deadline = time.time() + 20
            while True:
                tab.pump(0.2)
                said = tab.evaluate("(document.getElementById('message') || {}).textContent") or ""
                shown = tab.evaluate("!document.getElementById('cover').hidden")
                if expected in said and shown:
                    break
                if time.time() > deadline:
                    raise Failure(f"{name}: the page says {said!r}, not {expected!r}")
        finally:
            tab.close()


def paused_request(tab, seen, seconds=20):
    """The id of the first request held by the page's interception that is not in `seen`."""
    deadline = time.time() + seconds
    while True:
        for e in tab.events:
            if e["method"] == "Fetch.requestPaused" and e["params"]["requestId"] not in seen:
                return e["params"]["requestId"]
        if time.time() > deadline:
            raise Failure(f"no request held within {seconds} s")
        tab.pump(0.05)


# Where the wait's ring is drawn when Play waits: on the Play button, in design units.
RING_BOX = (516, 226, 576, 286)


def check_streamed_packages(url):
    """The title plays before the later packages are in. A package whose first try fails comes
    with the next one; a screen asked for before its package is in waits with a ring on the
    tapped button, its input held, and opens by itself once the files are in, once."""
    log("the activity menu's package held back: the title plays; Play waits, then opens the menu")
    tab = browser.Browser(W, H)
    try:
        game = Game(tab)
        tab.send("Emulation.setDeviceMetricsOverride", width=W, height=H, deviceScaleFactor=1, mobile=False)
        tab.send("Fetch.enable", patterns=[{"urlPattern": "*orvikit-menus.data*", "requestStage": "Request"}])
        tab.open_page(url + "?seed=1")
        first = paused_request(tab, set(), 60)
        tab.send("Fetch.failRequest", requestId=first, errorReason="ConnectionReset")
        held = paused_request(tab, {first})
        game.expect_event("scene", 60, name="MainScreenView")
        deadline = time.time() + 10
        while not tab.evaluate("document.getElementById('cover').hidden"):
            if time.time() > deadline:
                raise Failure("the loading cover never gave way to the title")
            tab.pump(0.1)
        title = game.settle(0.5)
        expect_background(title, TITLE_BG, "title screen before the later packages")
        game.click(546, 256)
        game.expect_event("sound", name="play_btn_click.mp3")
        waiting = game.settle(1.0)
        if any(e["kind"] == "scene" and e.get("name") == "All_LevelScreen" for e in game.events()):
            raise Failure("the activity menu opened before its package was in")
        expect_background(waiting, TITLE_BG, "the wait for the activity menu's package")
        expect_changed(title, waiting, RING_BOX, "the wait's ring on Play")
        game.click(546, 256)
        tab.send("Fetch.continueRequest", requestId=held)
        game.expect_event("scene", 20, name="All_LevelScreen")
        expect_background(game.settle(1.5), ACTIVITY_BG, "the activity menu once its package is in")
        events = game.events()
        opened = [e for e in events if e["kind"] == "scene" and e.get("name") == "All_LevelScreen"]
        clicks = [e for e in events if e["kind"] == "sound" and e.get("name") == "play_btn_click.mp3"]
        if len(opened) != 1 or len(clicks) != 1:
            raise Failure(f"the held Play opened the menu {len(opened)} times with {len(clicks)} clicks heard")
    finally:
        tab.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--shots", help="keep a picture of each screen in this folder")
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    if not os.path.exists(os.path.join(browser.page_dir(), "orvikit.html")):
        sys.exit("browser test: no page in build/web; build the web preset first")
    server = browser.Server()
    try:
        tab = browser.Browser(W, H)
        try:
            play(tab, server.url, args.shots)
            check_no_game_pages(server.url)
            check_streamed_packages(server.url)
        except Failure as e:
            shot = os.path.join(browser.page_dir(), "browser_test_failure.png")
            try:
                tab.screenshot().save(shot)
            except Exception:
                shot = None
            print(f"browser test FAILED: {e}" + (f" (the page as it was: {shot})" if shot else ""), file=sys.stderr)
            print("console:\n  " + "\n  ".join(tab.console()[-30:]), file=sys.stderr)
            return 1
        finally:
            tab.close()
    finally:
        server.close()
    log("browser test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

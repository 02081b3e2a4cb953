#!/usr/bin/python3
"""The game as a family meets it, touch only on an emulated tablet and phone in headless Chromium:
a later package that fails five times and then comes (the game never covered, the tapped tile
showing its wait, the screen opening by itself, at once when the browser is online again), one
that never comes (the rest plays), the page's own title, a tap just beside the text field that
neither focuses the page's input nor loses what is typed, the pictures' twins of a first visit
kept for playing offline, the store link offline, and a phone held upright asked to turn. With
--shots DIR each state's picture is kept there. Exits 0 when all passed."""
import argparse
import os
import sys
import time

import browser
from browser import Failure, log
from browser_test import difference
from tablet_test import FIELD_SHOT, Tablet, wait_for

W, H = 1024, 768
PLAY = (546, 256)
NUMBERS_TILE = (725, 245)  # the activity menu's tile of the numbers
FIELD_TAP = (304, 738)  # on the tracing screen's text field
FIELD_RIGHT = 354  # the right edge of its touch area, in design units (CSS pixels here)
STORE = (68, 702)  # the title's corner that leads to the store through the grown-up's gate
CORNER_MORE_GAMES = (300, 108)  # the grown-ups' corner's button that opens the store link
FAILURES = 5
FINGER_RADIUS = 20  # CSS pixels: a child's fingertip


def shoot(game, shots, name, seconds=0.3):
    shot = game.settle(seconds)
    if shots:
        shot.save(os.path.join(shots, name + ".png"))
    return shot


def tablet(url, touch=True):
    tab = browser.Browser(W, H)
    game = Tablet(tab)
    game.emulate(W, H)
    if touch:
        tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    return tab, game


def check_flaky_package(url, shots):
    """The numbers' package fails five times, then comes. The title and the menu play all the
    while; the tapped tile shows its wait; from the third failure on the page is told it is
    online again and tries at once rather than after its growing pause."""
    log("family: the numbers' package fails five times, then comes")
    tab, game = tablet(url)
    try:
        tab.send("Fetch.enable", patterns=[{"urlPattern": "*orvikit-numbers.data*", "requestStage": "Request"}])
        tab.open_page(url + "?seed=1")
        handled, tries = set(), []

        def serve():
            for e in tab.events:
                if e["method"] != "Fetch.requestPaused" or e["params"]["requestId"] in handled:
                    continue
                ident = e["params"]["requestId"]
                handled.add(ident)
                tries.append(time.time())
                if len(tries) <= FAILURES:
                    tab.send("Fetch.failRequest", requestId=ident, errorReason="ConnectionReset")
                else:
                    tab.send("Fetch.continueRequest", requestId=ident)

        def pump(seconds):
            deadline = time.time() + seconds
            while time.time() < deadline:
                serve()
                if tab.evaluate("window.Module && Module.calledRun === true") and \
                        not tab.evaluate("document.getElementById('cover').hidden"):
                    raise Failure("the page covered the running game: "
                                  + tab.evaluate("document.getElementById('message').textContent"))
                tab.pump(0.05)

        game.expect_event("scene", 60, name="MainScreenView")
        wait_for(tab, "document.getElementById('cover').hidden", "the title never showed")
        game.find_canvas()
        if tab.evaluate("document.title") != "Orvikit":
            raise Failure(f"the page's title became {tab.evaluate('document.title')!r}")
        game.tap(*PLAY)
        game.expect_event("scene", 10, name="All_LevelScreen")
        pump(1.5)
        before = game.picture(tab.screenshot())
        game.tap(*NUMBERS_TILE)
        pump(0.6)
        waiting = game.picture(shoot(game, shots, "flaky-tile-waits"))
        tile = (NUMBERS_TILE[0] - 60, H - NUMBERS_TILE[1] - 60, NUMBERS_TILE[0] + 60, H - NUMBERS_TILE[1] + 60)
        if difference(before.crop(tile), waiting.crop(tile)) < 10:
            raise Failure("the tapped tile shows no wait")
        while len(tries) < 3:
            pump(0.2)
        for k in range(3, FAILURES + 1):
            pump(0.3)
            asked = len(tries)
            tab.evaluate("window.dispatchEvent(new Event('online'))")
            start = time.time()
            while len(tries) == asked:
                if time.time() - start > 1.5:
                    raise Failure(f"after failure {k}, online again did not bring a try within 1.5 s")
                pump(0.05)
        opened = time.time()
        while not any(e["kind"] == "scene" and e.get("name") == "LevelScreenMath" for e in game.events()):
            if time.time() - opened > 20:
                raise Failure("the numbers never opened after their package came")
            pump(0.1)
        took = time.time() - tries[0]
        shoot(game, shots, "flaky-numbers-open", 1.0)
        log(f"family: {len(tries)} tries; the numbers' package came and its screen opened "
            f"{took:.1f} s after the first try")
        if any("could not be loaded" in line for line in tab.console()):
            raise Failure("the page said the game could not be loaded")
        if tab.evaluate("document.title") != "Orvikit":
            raise Failure(f"the page's title became {tab.evaluate('document.title')!r}")
    finally:
        tab.close()


def check_package_missing(url):
    """A later package that does not come at all: the page never covers the game, keeps
    trying, and the screens of the packages that came open."""
    log("family: the numbers' package never comes; the rest of the game plays")
    tab, game = tablet(url)
    try:
        tab.send("Network.enable")
        tab.send("Network.setBlockedURLs", urls=["*orvikit-numbers.data*"])
        tab.open_page(url + "?seed=1")
        game.expect_event("scene", 60, name="MainScreenView")
        wait_for(tab, "document.getElementById('cover').hidden", "the title never showed")
        game.find_canvas()
        game.tap(*PLAY)
        game.expect_event("scene", 10, name="All_LevelScreen")
        # Past the title's tries and pauses (4 s), after which the page used to give up.
        deadline = time.time() + 10
        while time.time() < deadline:
            if not tab.evaluate("document.getElementById('cover').hidden"):
                raise Failure("the page covered the game: "
                              + tab.evaluate("document.getElementById('message').textContent"))
            tab.pump(0.2)
        tries = [line for line in tab.console() if "orvikit-numbers.data" in line and "trying again" in line]
        if len(tries) < 3:
            raise Failure(f"the page gave up on the missing package: {tries}")
        wait_for(tab, "Module.packageIn('letters')", "the packages after the missing one did not come")
        game.tap(713, 555)
        game.expect_event("scene", 10, name="Level_screenTraceWords")
    finally:
        tab.close()


def finger_tap(game, x, y, radius=FINGER_RADIUS):
    """A tap with a fingertip's size, which the browser may move onto an element nearby."""
    px, py = game.page_point(x, y)
    point = {"x": px, "y": py, "id": 0, "radiusX": radius, "radiusY": radius}
    game.tab.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
    game.tab.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def check_near_miss(url, shots):
    """Typing into the tracing screen's field, a tap elsewhere, then taps just right of the
    field: the page's input is not focused by them, and what is typed next, after a tap on the
    field itself, goes on where the text was."""
    log("family: taps just beside the text field lose nothing typed")
    tab, game = tablet(url)
    try:
        tab.open_page(url + "?seed=1")
        game.expect_event("scene", 60, name="MainScreenView")
        wait_for(tab, "document.getElementById('cover').hidden", "the title never showed")
        game.find_canvas()
        game.tap(*PLAY)
        game.expect_event("scene", 10, name="All_LevelScreen")
        tab.pump(1.2)
        game.tap(713, 555)
        game.expect_event("scene", 10, name="Level_screenTraceWords")
        tab.pump(1.2)
        game.tap(268, 492)
        game.expect_event("scene", 10, name="playArea")
        tab.pump(1.5)
        focused = "document.activeElement === document.getElementById('typing')"
        empty = game.picture(game.settle(0.1))
        game.tap(*FIELD_TAP)
        wait_for(tab, focused, "the tap on the field did not focus the input", 3)
        tab.send("Input.insertText", text="Cat")
        whole = game.picture(shoot(game, shots, "typing-caret", 0.3))
        d = difference(empty.crop(FIELD_SHOT), whole.crop(FIELD_SHOT))
        if d < 3:
            raise Failure(f"the field does not show what was typed at once after the tap (difference {d:.2f})")
        for kind in ("rawKeyDown", "keyUp"):
            tab.send("Input.dispatchKeyEvent", type=kind, key="Backspace", code="Backspace",
                     windowsVirtualKeyCode=8, nativeVirtualKeyCode=8)
        tab.pump(0.3)
        game.tap(600, 400)
        wait_for(tab, "!(" + focused + ")", "a tap elsewhere did not let the input go", 3)
        for beside in (6, 10, 16):
            finger_tap(game, FIELD_RIGHT + beside, FIELD_TAP[1])
            tab.pump(0.8)
            if tab.evaluate(focused):
                raise Failure(f"a tap {beside} px right of the field left the page's input focused")
        game.tap(600, 400)
        tab.pump(0.3)
        if tab.evaluate(focused):
            raise Failure("a later tap elsewhere did not let the input go")
        game.tap(*FIELD_TAP)
        wait_for(tab, focused, "the tap on the field did not focus the input again", 3)
        tab.send("Input.insertText", text="t")
        again = game.picture(game.settle(0.3))
        d = difference(whole.crop(FIELD_SHOT), again.crop(FIELD_SHOT))
        if d > 0.5:
            raise Failure(f"the field does not show 'Cat' again after the near misses (difference {d:.2f})")
    finally:
        tab.close()


KEPT = """(async () => {
  const out = [];
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      const response = await cache.match(request);
      out.push([new URL(request.url).pathname.split('/').pop() + new URL(request.url).search,
                (await response.arrayBuffer()).byteLength]);
    }
  }
  return out;
})()"""


def check_first_visit_offline(url, shots):
    """One first visit at ratio 2 keeps the twins with the rest; offline the game starts from
    the worker's files sharp, and the store link says it needs the internet."""
    log("family: a tablet's first visit, then offline")
    tab, game = tablet(url)
    try:
        tab.send("Target.setDiscoverTargets", discover=True)
        tab.open_page(url + "?seed=1")
        game.expect_event("scene", 60, name="MainScreenView")
        wait_for(tab, "FS.analyzePath('/assets/2x/Main_ms_bg.png').exists", "the twins never came in", 60)
        deadline = time.time() + 30
        while True:
            kept = dict(tab.evaluate(KEPT))
            names = [n.split("?")[0] for n in kept]
            if "orvikit-twins.data" in names and "orvikit-twins.js" in names and \
                    "orvikit-numbers.data" in names and "orvikit.wasm" in names:
                break
            if time.time() > deadline:
                raise Failure(f"the worker did not keep the twins of a first visit: {sorted(names)}")
            tab.pump(0.5)
        log(f"family: the worker keeps {len(kept)} files, {sum(kept.values()):,} bytes, after a first "
            f"visit at ratio 2")
        for name, size in sorted(kept.items()):
            log(f"  {name.split('?')[0]}  {size:,}")

        tab.send("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                 uploadThroughput=-1)
        tab.revisit()
        game.seen = 0
        game.expect_event("scene", 60, name="MainScreenView")
        wait_for(tab, "document.getElementById('cover').hidden", "offline, the title never showed")
        wait_for(tab, "FS.analyzePath('/assets/2x/Main_ms_bg.png').exists", "offline, the twins were not there", 30)
        if tab.evaluate("navigator.onLine"):
            raise Failure("the emulated network is not offline")
        game.find_canvas()
        game.tap(*STORE)
        deadline = time.time() + 10
        while not (asks := [line for line in tab.console() if line.startswith("GrownUpGate: asks ")]):
            if time.time() > deadline:
                raise Failure("the store corner opened no grown-up's gate")
            tab.pump(0.1)
        tab.pump(0.3)
        for digit in map(int, asks[-1].split()[2:]):
            slot = 9 if digit == 0 else digit - 1
            game.tap(320 + 96 * (slot % 5), (318, 226)[slot // 5])
        tab.wait_for_console("GrownUpsCorner: opened", 10)
        tab.pump(0.3)
        game.tap(*CORNER_MORE_GAMES)
        game.expect_event("url")
        wait_for(tab, "!document.getElementById('note').hidden", "offline, the gate said nothing", 3)
        said = tab.evaluate("document.getElementById('note').textContent")
        if "internet" not in said:
            raise Failure(f"offline, the note says {said!r}")
        shoot(game, shots, "offline-store", 0.3)
        tab.pump(1.0)
        opened = [e for e in tab.events if e["method"] == "Target.targetCreated"
                  and e["params"]["targetInfo"]["type"] == "page"
                  and "/store/" in e["params"]["targetInfo"]["url"]]
        if opened:
            raise Failure("offline, the store link opened a tab")
    finally:
        tab.close()


def check_phone(url, shots):
    """A phone held upright is asked to turn, the game paused beneath; turned, it plays on. In
    landscape its wide bars hold the fullscreen control, and a 4:3 tablet with narrow bars has
    it too, off the picture."""
    log("family: a phone upright, then turned")
    tab = browser.Browser(390, 844)
    game = Tablet(tab)
    try:
        tab.send("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True,
                 screenOrientation={"type": "portraitPrimary", "angle": 0})
        tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        tab.open_page(url + "?seed=1")
        game.expect_event("scene", 60, name="MainScreenView")
        wait_for(tab, "!document.getElementById('turn').hidden", "the upright phone is not asked to turn")
        game.expect_event("sound_pause_all", 10)
        shoot(game, shots, "phone-upright", 0.5)
        tab.send("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=3, mobile=True,
                 screenOrientation={"type": "landscapePrimary", "angle": 90})
        wait_for(tab, "document.getElementById('turn').hidden", "the turned phone still shows the hint")
        game.expect_event("sound_resume_all", 10)
        wait_for(tab, "document.getElementById('fullscreen').classList.contains('shown')",
                 "the phone's wide bars have no fullscreen control", 3)
        shoot(game, shots, "phone-turned", 0.8)
        # A 4:3 tablet whose browser bar leaves 37 pixels of bars beside the picture.
        tab.send("Emulation.setDeviceMetricsOverride", width=1024, height=768 - 50, deviceScaleFactor=2,
                 mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
        tab.pump(0.8)
        control = tab.evaluate("(() => { const b = document.getElementById('fullscreen');"
                               " const r = b.getBoundingClientRect(), c = Module.canvas.getBoundingClientRect();"
                               " return [b.classList.contains('shown'), r.left, r.top, r.right, r.bottom,"
                               " c.left, c.top, c.right, c.bottom]; })()")
        shown, left, top, right, bottom, cl, ct, cr, cb = control
        if not shown:
            raise Failure("the tablet with narrow bars has no fullscreen control")
        if left < cr and right > cl and top < cb and bottom > ct:
            raise Failure(f"the fullscreen control {control[1:5]} lies over the picture {control[5:]}")
        shoot(game, shots, "tablet-narrow-bars", 0.3)
    finally:
        tab.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--shots", help="a folder to keep each state's picture in")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(browser.page_dir(), "orvikit.html")):
        sys.exit("family test: no page in build/web; build the web preset first")
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    server = browser.Server()
    try:
        check_flaky_package(server.url, args.shots)
        check_package_missing(server.url)
        check_near_miss(server.url, args.shots)
        check_phone(server.url, args.shots)
        check_first_visit_offline(server.url, args.shots)
    except Failure as e:
        print(f"family test FAILED: {e}", file=sys.stderr)
        return 1
    finally:
        server.close()
    log("family test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

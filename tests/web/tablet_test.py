#!/usr/bin/python3
"""The game on an emulated tablet in headless Chromium (mobile emulation at device pixel ratio
2), worked with touches only, as a child works it: sound from the first touch, the on-screen
keyboard's text in the game's text field, true proportions in portrait, the canvas's pixels at
twice its CSS size, the WebGL context lost and given back, the web app manifest, a reload that
plays with the page server stopped, the pictures' twins at twice the size coming last and
sharpening the screen, and a setting of the grown-ups' corner kept in the page's storage across a
reload, with a page whose storage throws still playing, and a child's place in the spelling list
kept there across a reload. Exits 0 when all passed."""
import argparse
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import browser
from browser import Failure, log
from browser_test import TITLE_BG, Game, check_faults, difference, expect_background, expect_changed, \
    expect_sound_heard, paused_request

sys.path.insert(0, os.path.join(browser.ROOT, "bench"))
from sharpness import edge_energy  # noqa: E402

W, H = 1024, 768
RATIO = 2
SKY = (126, 200, 255)  # the bars beside the picture
FIELD = (190, 723, 418, 753)  # the tracing screen's text field, in design units
FIELD_TOUCH = (254, 708, 354, 768)  # and the touch area that attaches it
FIELD_SHOT = (190, 768 - 753, 418, 768 - 723)  # the field in a picture of the canvas (origin top-left)


class Tablet(Game):
    """The page on a tablet: the canvas is a 4:3 box inside the page, and screenshots have
    twice as many pixels as CSS pixels."""

    def __init__(self, tab):
        super().__init__(tab)
        self.canvas = (0, 0, W, H)

    def emulate(self, width, height):
        portrait = height > width
        self.tab.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=RATIO, mobile=True,
                      screenOrientation={"type": "portraitPrimary" if portrait else "landscapePrimary",
                                         "angle": 0 if portrait else 90})
        self.page = (width, height)

    def find_canvas(self):
        box = self.tab.evaluate("(() => { const r = Module.canvas.getBoundingClientRect();"
                                " return [r.left, r.top, r.width, r.height]; })()")
        self.canvas = tuple(box)
        return self.canvas

    def page_point(self, x, y):
        left, top, width, height = self.canvas
        return left + x * width / W, top + (H - y) * height / H

    def picture(self, shot):
        """The canvas's part of a screenshot, at the design's size."""
        left, top, width, height = (v * RATIO for v in self.canvas)
        return shot.crop((round(left), round(top), round(left + width), round(top + height))).resize((W, H))


# True once the page's service worker is active, false after half a second without.
SERVICE_WORKER_READY = ("Promise.race([navigator.serviceWorker.ready.then(() => true),"
                        " new Promise((done) => setTimeout(() => done(false), 500))])")


def wait_for(tab, expression, what, seconds=20):
    deadline = time.time() + seconds
    while True:
        value = tab.evaluate(expression)
        if value:
            return value
        if time.time() > deadline:
            raise Failure(f"{what} (waited {seconds} s for {expression})")
        tab.pump(0.1)


def lose_context(tab, lose):
    tab.evaluate("(() => { const gl = (typeof GLctx !== 'undefined' && GLctx) || Module.canvas.getContext('webgl');"
                 " window.__loseContext = window.__loseContext || gl.getExtension('WEBGL_lose_context');"
                 f" window.__loseContext.{'loseContext' if lose else 'restoreContext'}(); }})()")


def play(tab, server):
    game = Tablet(tab)
    game.emulate(W, H)
    tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    tab.open_page(server.url + "?seed=1")

    log("tablet: the title screen, sound not yet allowed")
    game.expect_event("scene", 60, name="MainScreenView")
    wait_for(tab, "window.__firstDraw !== null && document.getElementById('cover').hidden", "the game never showed")
    game.find_canvas()
    if game.canvas != (0, 0, W, H):
        raise Failure(f"the 4:3 canvas does not fill the 4:3 page: {game.canvas}")
    state = tab.evaluate("window.__audioState()")
    if state != "suspended":
        raise Failure(f"the audio context is {state!r} before any touch, not suspended: the probe proves nothing")

    log("tablet: the canvas's pixels at twice its CSS size")
    size = tab.evaluate("[Module.canvas.width, Module.canvas.height]")
    if size != [W * RATIO, H * RATIO]:
        raise Failure(f"the canvas has {size} pixels for {W} x {H} CSS pixels at ratio {RATIO}")
    title = game.picture(tab.screenshot())
    expect_background(title, TITLE_BG, "title screen on the tablet")

    listening = tab.evaluate("window.__capturedListeners('touchend')")
    if not listening:
        raise Failure("the page does not listen for the end of a touch to start the sound")

    log("tablet: the first touch, on Play: sound running and heard, the activity menu")
    game.tap(546, 256)
    game.expect_event("sound", name="play_btn_click.mp3")
    wait_for(tab, "window.__audioState() === 'running'", "the audio context did not start at the first touch", 3)
    expect_sound_heard(tab, "the Play button's sound after the first touch")
    game.expect_event("scene", name="All_LevelScreen", fade=True)
    tab.pump(1.0)
    wait_for(tab, f"window.__capturedListeners('touchend') === {listening - 1}",
             "the page still listens for touches with the sound running", 3)

    log("tablet: the on-screen keyboard types into the tracing screen's field")
    game.tap(713, 555)
    game.expect_event("scene", name="Level_screenTraceWords")
    tab.pump(1.0)
    game.tap(268, 492)
    game.expect_event("scene", name="playArea")
    tab.pump(1.0)
    wait_for(tab, "document.getElementById('typing').classList.contains('shown')",
             "no input over the text field for the device's keyboard")
    box = tab.evaluate("(() => { const r = document.getElementById('typing').getBoundingClientRect();"
                       " return [r.left, r.top, r.right, r.bottom]; })()")
    area = [*game.page_point(FIELD_TOUCH[0], FIELD_TOUCH[3]), *game.page_point(FIELD_TOUCH[2], FIELD_TOUCH[1])]
    if max(abs(a - b) for a, b in zip(box, area)) > 2:
        raise Failure(f"the input {box} is not over the text field's touch area {area}")
    game.tap(304, 738)
    wait_for(tab, "document.activeElement === document.getElementById('typing')",
             "the tap on the text field did not focus the input, so no keyboard would open", 3)
    # The field attached and empty: its caret is steady for a while after it attaches and after
    # each change, so each picture below is taken with the caret shown.
    empty = game.picture(game.settle(0.1))

    def field(what, least=None, same_as=None):
        shot = game.picture(game.settle(0.4))
        if same_as is not None and difference(shot.crop(FIELD_SHOT), same_as.crop(FIELD_SHOT)) > 0.5:
            raise Failure(f"{what}: the field does not show what it should (difference "
                          f"{difference(shot.crop(FIELD_SHOT), same_as.crop(FIELD_SHOT)):.2f})")
        return shot

    def delete(times):
        # A device keyboard's delete key in an empty input comes as the Backspace key.
        for _ in range(times):
            for kind in ("rawKeyDown", "keyUp"):
                tab.send("Input.dispatchKeyEvent", type=kind, key="Backspace", code="Backspace",
                         windowsVirtualKeyCode=8, nativeVirtualKeyCode=8)

    tab.send("Input.insertText", text="Cat")
    typed = field("Cat")
    expect_changed(empty, typed, FIELD, "the word from the on-screen keyboard", least=3)
    delete(1)
    one_less = field("Ca")
    expect_changed(typed, one_less, FIELD, "the text after the keyboard's delete", least=1)
    # Two more deletes empty the field: each letter was typed once, each delete took one.
    delete(2)
    field("the field after three deletes", same_as=empty)
    # A physical keyboard's keys while the input has the focus: typed once each, too.
    for letter in "Hi":
        tab.send("Input.dispatchKeyEvent", type="keyDown", key=letter, text=letter)
        tab.send("Input.dispatchKeyEvent", type="keyUp", key=letter)
    keys = field("Hi")
    expect_changed(empty, keys, FIELD, "the keys typed with the input focused", least=3)
    delete(2)
    field("the field after the keys and two deletes", same_as=empty)
    tab.send("Input.insertText", text="Catalogues of cats")  # far past the field's 15 characters
    full = field("the first 15 characters")
    tab.send("Input.insertText", text="x")
    field("the full field after one more", same_as=full)
    if any(e["kind"] == "scene" for e in game.events()[game.seen:]):
        raise Failure("the keyboard's delete left the screen")
    if tab.evaluate("document.getElementById('typing').value") != "":
        raise Failure("the input keeps the typed text itself")

    log("tablet: the WebGL context lost and given back: the same screen, the typed text kept")
    before = game.picture(tab.screenshot())
    lose_context(tab, True)
    game.expect_event("sound_pause_all", 5)
    tab.pump(1.0)
    lose_context(tab, False)
    game.expect_event("sound_resume_all", 5)
    after = game.picture(game.settle(1.0))
    d = difference(before, after)
    if d > 2:
        raise Failure(f"after the context came back the screen is not drawn as before (difference {d:.1f})")
    if not tab.evaluate("document.getElementById('cover').hidden"):
        raise Failure("the page asks for a reload although the graphics came back")
    game.tap(600, 400)  # elsewhere: the game lets go of its field, the keyboard goes
    wait_for(tab, "document.activeElement !== document.getElementById('typing')",
             "the input kept the keyboard after the game let go of its field", 3)
    for _ in range(3):  # the tracing screen, its word menu, the activity menu
        game.key("Escape", 27)
        tab.pump(1.2)
    game.expect_event("scene", name="MainScreenView")
    wait_for(tab, "!document.getElementById('typing').classList.contains('shown')",
             "the input stayed after its screen had gone")

    # A portrait tablet has bars above and below, a landscape phone beside the picture.
    for name, (page_w, page_h) in (("a landscape phone", (844, 390)), ("portrait", (H, W))):
        log(f"tablet: {name}, the Play button stays round")
        game.emulate(page_w, page_h)
        tab.pump(1.0)
        left, top, width, height = game.find_canvas()
        fitted_w = min(page_w, page_h * 4 / 3)
        if abs(width / height - 4 / 3) > 0.01 or abs(width - fitted_w) > 1 or \
                abs(left - (page_w - width) / 2) > 1 or abs(top - (page_h - height) / 2) > 1:
            raise Failure(f"{name}: the canvas is {width} x {height} at {left}, {top}, not the centred 4:3 box")
        shot = tab.screenshot()
        bars = [(shot.size[0] // 2, 5), (shot.size[0] // 2, shot.size[1] - 5)] if page_h > page_w else \
            [(5, shot.size[1] // 2), (shot.size[0] - 5, shot.size[1] // 2)]
        for point in bars:
            if max(abs(a - b) for a, b in zip(shot.getpixel(point), SKY)) > 8:
                raise Failure(f"{name}: the bar at {point} is {shot.getpixel(point)}, not the sky's colour")
        d = difference(game.picture(shot), title)
        if d > 6:
            raise Failure(f"{name}: the title is drawn out of its proportions (difference {d:.1f})")
        size = tab.evaluate("[Module.canvas.width, Module.canvas.height]")
        if size != [int(width * RATIO), int(height * RATIO)]:
            raise Failure(f"{name}: the canvas has {size} pixels for {width} x {height} CSS pixels")
    log("tablet: Play after all that still works")
    game.tap(546, 256)
    game.expect_event("scene", name="All_LevelScreen", fade=True)
    tab.pump(1.0)
    game.emulate(W, H)
    game.key("Escape", 27)
    game.expect_event("scene", name="MainScreenView")
    tab.pump(1.0)
    game.find_canvas()

    log("tablet: the web app manifest, installable")
    wait_for(tab, SERVICE_WORKER_READY, "the service worker never became ready", 30)
    manifest = tab.send("Page.getAppManifest")
    if manifest.get("errors") or '"Orvikit"' not in manifest.get("data", ""):
        raise Failure(f"the manifest did not parse: {manifest.get('errors')}")
    errors = tab.send("Page.getInstallabilityErrors").get("installabilityErrors", [])
    if errors:
        raise Failure(f"the page cannot be installed: {errors}")
    check_faults(tab)

    log("tablet: the page server stopped, a reload plays from the kept files")
    wait_for(tab, "caches.keys().then(k => k.some(n => n.startsWith('orvikit-')))", "no files kept for offline", 30)
    server.close()
    seen = len(game.events())
    tab.send("Page.reload")
    game.seen = seen
    game.expect_event("scene", 60, name="MainScreenView")
    wait_for(tab, "window.__firstDraw !== null && document.getElementById('cover').hidden",
             "the page did not start offline")
    game.tap(546, 256)
    game.expect_event("scene", name="All_LevelScreen", fade=True)
    if tab.evaluate("navigator.serviceWorker.controller === null"):
        raise Failure("the reloaded page was not served by the service worker")


def check_sound_running_at_once(url):
    """A browser that lets the sound run before any touch: the page stops listening for
    touches at the first one, and listens again when the browser suspends the sound later."""
    log("tablet: sound running before the first touch: the page stops listening at the first touch")
    tab = browser.Browser(W, H)
    try:
        game = Tablet(tab)
        game.emulate(W, H)
        tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        tab.open_page(url + "?seed=1")
        game.expect_event("scene", 60, name="MainScreenView")
        wait_for(tab, "window.__firstDraw !== null && document.getElementById('cover').hidden", "the game never showed")
        listening = tab.evaluate("window.__capturedListeners('touchend')")
        # A gesture of the browser's own, which none of the page's listeners sees.
        tab.send("Runtime.evaluate", expression="Module.SDL2.audioContext.resume()", awaitPromise=True,
                 userGesture=True)
        wait_for(tab, "window.__audioState() === 'running'", "the audio context did not start at a gesture", 3)
        stopped = f"window.__capturedListeners('touchend') === {listening - 1}"
        for what in ("the sound running before the first touch", "the sound suspended, then running again"):
            game.find_canvas()
            game.tap(300, 500)  # the title's sky
            wait_for(tab, "window.__audioState() === 'running'", f"{what}: the audio context did not run", 3)
            wait_for(tab, stopped, f"{what}: the page still listens for touches after one", 3)
            tab.evaluate("Module.SDL2.audioContext.suspend().then(() => true)")
            wait_for(tab, f"window.__capturedListeners('touchend') === {listening}",
                     "the page does not listen for touches again with the sound suspended", 3)
    finally:
        tab.close()


def cover_says(tab, text, what, seconds=20):
    wait_for(tab, f"(() => {{ const cover = document.getElementById('cover');"
                  f" return !!cover && !cover.hidden && cover.textContent.includes({text!r}); }})()", what, seconds)


def check_fallbacks(url):
    """What the page does when something is missing: graphics that never come back, a service
    worker that cannot be registered, a page opened as a file."""
    log("tablet: graphics lost for good: the page asks for a reload")
    tab = browser.Browser(W, H)
    try:
        game = Tablet(tab)
        game.emulate(W, H)
        tab.open_page(url + "?seed=1")
        game.expect_event("scene", 60, name="MainScreenView")
        wait_for(tab, "window.__firstDraw !== null && document.getElementById('cover').hidden", "the game never showed")
        lose_context(tab, True)
        tab.pump(2.0)
        if not tab.evaluate("document.getElementById('cover').hidden"):
            raise Failure("the page gave up on the graphics at once instead of waiting for them")
        cover_says(tab, "took the graphics away", "a context that never came back was not reported", 15)
    finally:
        tab.close()

    log("tablet: no service worker to be had: logged, and the game plays")
    tab = browser.Browser(W, H)
    try:
        game = Tablet(tab)
        game.emulate(W, H)
        tab.send("Page.addScriptToEvaluateOnNewDocument", source=
                 "navigator.serviceWorker.register = () => Promise.reject(new TypeError('refused'));")
        tab.open_page(url + "?seed=1")
        game.expect_event("scene", 60, name="MainScreenView")
        tab.wait_for_console("files for playing offline could not be kept", 20)
        game.tap(546, 256)
        game.expect_event("scene", name="All_LevelScreen", fade=True)
    finally:
        tab.close()

    log("tablet: the page opened as a file says it needs a web server")
    tab = browser.Browser(W, H)
    try:
        tab.open_page("file://" + os.path.join(browser.page_dir(), "orvikit.html"), probes=False)
        cover_says(tab, "has to come from a web server", "the page opened as a file does not say why it cannot play")
    finally:
        tab.close()


def built_hashes(site):
    with open(os.path.join(site, "orvikit-files.json")) as f:
        return {name: entry["hash"] for name, entry in json.load(f).items() if "hash" in entry}


def requested_build(tab, after, builds):
    """Which of `builds` (name: hash maps) every hashed file that the page asked for since the
    `after`-th event belongs to; a failure when they come from more than one."""
    asked = set()
    for e in tab.events[after:]:
        if e["method"] == "Network.requestWillBeSent":
            m = re.search(r"/(orvikit[\w.-]*)\?v=([0-9a-f]+)", e["params"]["request"]["url"])
            if m:
                asked.add(m.groups())
    if not asked:
        raise Failure("the page asked for none of its files")
    fits = [i for i, build in enumerate(builds) if all(build.get(n) == h for n, h in asked)]
    if not fits:
        raise Failure(f"the page mixed the files of two builds: {sorted(asked)}")
    return fits[0]


def copy_site(site, source=None):
    """The built site's files into the folder `site`, and with `source` the page's own source
    files into that one, for site.py to lay out a next build."""
    os.makedirs(site)
    for name in os.listdir(browser.page_dir()):
        if name.startswith("orvikit"):
            shutil.copy2(os.path.join(browser.page_dir(), name), site)
    if source:
        for part in ("page", "icons"):
            shutil.copytree(os.path.join(browser.ROOT, "platform", "web", part), os.path.join(source, part))


def next_build(site, source):
    """Lays the site out again as a build with one page file changed."""
    with open(os.path.join(source, "page", "view.js"), "a") as f:
        f.write("// the next build\n")
    subprocess.run(["/usr/bin/python3", os.path.join(browser.ROOT, "platform", "web", "site.py"), site, source],
                   check=True)


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


def check_update():
    """A copy of the site, visited, then built anew with one page file changed: the open page
    goes on with the old build whole, and the next start has the new build whole."""
    log("tablet: a new build replaces the kept files as a whole")
    work = tempfile.mkdtemp(prefix="orvikit-update-")
    server = tab = None
    try:
        site, source = os.path.join(work, "site"), os.path.join(work, "source")
        copy_site(site, source)
        old = built_hashes(site)
        server = browser.Server(site)
        tab = browser.Browser(W, H)
        game = Tablet(tab)
        game.emulate(W, H)
        tab.open_page(server.url + "?seed=1")
        game.expect_event("scene", 60, name="MainScreenView")
        wait_for(tab, SERVICE_WORKER_READY, "the service worker never became ready", 30)

        next_build(site, source)
        new = built_hashes(site)
        if new["orvikit-view.js"] == old["orvikit-view.js"]:
            raise Failure("the next build has the same hash for its changed file")

        mark, seen = len(tab.events), len(game.events())
        tab.send("Page.reload")
        game.seen = seen
        game.expect_event("scene", 60, name="MainScreenView")
        if requested_build(tab, mark, [old, new]) != 0:
            raise Failure("the open page took the new build's files while the old one's were kept")
        # The page's start asked for a newer build: its worker keeps the new files and waits.
        wait_for(tab, "navigator.serviceWorker.getRegistration().then(r => !!r.waiting)",
                 "the new build's files were not kept while the old build played", 30)

        # Once no page of the old build is open, the next start is the new build.
        for _ in range(5):
            tab.send("Page.navigate", url="about:blank")
            tab.pump(1.0)
            mark, seen = len(tab.events), len(game.events())
            tab.send("Page.navigate", url=server.url + "?seed=1")
            game.seen = seen
            game.expect_event("scene", 60, name="MainScreenView")
            if requested_build(tab, mark, [old, new]) == 1:
                break
        else:
            state = tab.evaluate("navigator.serviceWorker.getRegistration().then(r => JSON.stringify("
                                 "[r.active && r.active.state, r.waiting && r.waiting.state, r.installing && 'installing']))")
            raise Failure(f"the new build never took over (its service workers: {state})")
        kept = tab.evaluate("caches.keys().then(k => k.filter(n => n.startsWith('orvikit-')).length)")
        if kept != 1:
            raise Failure(f"{kept} sets of files kept after the new build took over, not one")
    finally:
        if tab:
            tab.close()
        if server:
            server.close()
        shutil.rmtree(work, ignore_errors=True)


def check_two_copies():
    """Two copies of the game, of two builds, in two folders of one server: each worker keeps,
    clears and answers for its own folder only, so both play with the server stopped, and a
    page of a folder that is not the game's comes from the network."""
    log("tablet: two copies on one server, each offline afterwards")
    work = tempfile.mkdtemp(prefix="orvikit-copies-")
    server = tab = None
    try:
        copy_site(os.path.join(work, "a"))
        copy_site(os.path.join(work, "b"), os.path.join(work, "source"))
        next_build(os.path.join(work, "b"), os.path.join(work, "source"))
        with open(os.path.join(work, "a", "notes.txt"), "w") as f:
            f.write("not the game")
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=work))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        root = f"http://127.0.0.1:{server.server_address[1]}/"
        tab = browser.Browser(W, H)
        game = Tablet(tab)
        game.emulate(W, H)
        for copy in ("a", "b"):
            seen = len(game.events())
            if copy == "a":
                tab.open_page(root + "a/orvikit.html?seed=1")
            else:
                tab.revisit(root + "b/orvikit.html?seed=1")
            game.seen = seen
            game.expect_event("scene", 60, name="MainScreenView")
            wait_for(tab, "navigator.serviceWorker.ready.then((r) => r.active.state === 'activated')",
                     f"the service worker of {copy}/ never became active", 30)
        tab.revisit(root + "a/notes.txt")
        said = tab.evaluate("document.body.textContent")
        if said != "not the game":
            raise Failure(f"a page of a/ that is not the game's came as {said[:60]!r}")

        server.shutdown()
        server.server_close()
        server = None
        # The folder itself is the game's page too, though only its worker says so here.
        for address in ("a/orvikit.html?seed=1", "b/orvikit.html?seed=1", "a/"):
            seen = len(game.events())
            tab.revisit(root + address)
            game.seen = seen
            game.expect_event("scene", 30, name="MainScreenView")
            wait_for(tab, "window.__firstDraw !== null && document.getElementById('cover').hidden",
                     f"{address} did not start with the server stopped")
    finally:
        if tab:
            tab.close()
        if server:
            server.shutdown()
            server.server_close()
        shutil.rmtree(work, ignore_errors=True)


def check_twins(url):
    """The pictures' twins at twice the size come last, after every other package, and until
    they are in the game draws the pictures themselves without a word; once in, the title
    screen sharpens by itself."""
    log("tablet: the pictures' twins held back: the title drawn from the pictures, then sharper")
    tab = browser.Browser(W, H)
    try:
        game = Tablet(tab)
        game.emulate(W, H)
        tab.send("Fetch.enable", patterns=[{"urlPattern": "*orvikit-twins.data*", "requestStage": "Request"}])
        tab.open_page(url + "?seed=1")
        held = paused_request(tab, set(), 60)
        if not tab.evaluate("Module.packageIn('letters')"):
            raise Failure("the twins were asked for before every other package was in")
        game.expect_event("scene", 10, name="MainScreenView")
        canvas = tab.evaluate("[Module.canvas.width, Module.canvas.height]")
        before = game.settle(0.5).crop((0, 0, *canvas))
        tab.send("Fetch.continueRequest", requestId=held)
        wait_for(tab, "FS.analyzePath('/assets/2x/Main_ms_bg.png').exists", "the twins never came in")
        tab.pump(0.5)
        after = game.settle(0.5).crop((0, 0, *canvas))
        missing = [line for line in tab.console() if "is missing" in line]
        if missing:
            raise Failure(f"the game told of twins missing while they were on their way: {missing[:3]}")
        ratio = edge_energy(after.convert("L")) / edge_energy(before.convert("L"))
        if ratio < 1.5:
            raise Failure(f"the title is not sharper with the twins in: edge energy {ratio:.2f} times as high")
        log(f"tablet: the title's edge energy {ratio:.2f} times as high with the twins")
    finally:
        tab.close()

def gate_key(digit):
    """Where the grown-up's gate shows a digit's key, in design units."""
    slot = 9 if digit == 0 else digit - 1
    return 320 + 96 * (slot % 5), (318, 226)[slot // 5]


def change_a_setting(tab, game):
    """Passes the grown-up's gate (reading its digits from the console), turns "Calm balloons"
    on in the corner and goes back to the game."""
    game.find_canvas()
    after = len(tab.console())
    game.tap(68, 702)
    at = tab.wait_for_console("GrownUpGate: asks", 10, after)
    line = tab.console()[at]
    for digit in line.split("asks ")[1].split():
        game.tap(*gate_key(int(digit)))
        tab.pump(0.1)
    tab.wait_for_console("GrownUpsCorner: opened", 10, after)
    game.tap(150, 417)  # the title of the third row
    tab.wait_for_console("Settings: Calm balloons on", 10, after)
    game.tap(724, 108)
    tab.wait_for_console("GrownUpsCorner: back to the game", 10, after)


def check_settings_storage(url):
    """A setting changed in the grown-ups' corner is kept in the page's own storage and in force
    after a reload; a page whose storage throws at every use says so and plays on."""
    log("tablet: a setting kept in the page's storage across a reload")
    tab = browser.Browser(W, H)
    try:
        game = Tablet(tab)
        game.emulate(W, H)
        tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        tab.open_page(url + "?seed=1")
        game.expect_event("scene", 60, name="MainScreenView")
        wait_for(tab, "window.__firstDraw !== null && document.getElementById('cover').hidden", "the game never showed")
        if any(line.startswith("Settings:") for line in tab.console()):
            raise Failure("a page with nothing stored logs settings")
        change_a_setting(tab, game)
        stored = tab.evaluate("JSON.stringify(Object.keys(localStorage).filter(k => k.startsWith('orvikit:'))"
                              ".map(k => [k, JSON.parse(localStorage.getItem(k))]))")
        items = json.loads(stored)
        if len(items) != 1 or not items[0][0].endswith("/settings.json") or items[0][1].get("calmBalloons") is not True:
            raise Failure(f"the page's storage does not hold the setting: {stored}")
        after = len(tab.console())
        seen = len(game.events())
        tab.send("Page.reload")
        game.seen = seen
        game.expect_event("scene", 60, name="MainScreenView")
        at = tab.wait_for_console("Settings: read", 20, after)
        read = tab.console()[at]
        if "Calm balloons on" not in read or items[0][0] not in read:
            raise Failure(f"the reloaded page does not start with the kept setting: {read}")
    finally:
        tab.close()

    log("tablet: a page whose storage throws plays on with the settings for the run")
    tab = browser.Browser(W, H)
    try:
        game = Tablet(tab)
        game.emulate(W, H)
        tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        tab.send("Page.addScriptToEvaluateOnNewDocument", source=
                 "Object.defineProperty(window, 'localStorage', {get() {"
                 " throw new DOMException('storage is turned off', 'SecurityError'); }});")
        tab.open_page(url + "?seed=1")
        game.expect_event("scene", 60, name="MainScreenView")
        wait_for(tab, "window.__firstDraw !== null && document.getElementById('cover').hidden", "the game never showed")
        tab.wait_for_console("cannot be read: storage is turned off; the game's own settings hold", 10)
        change_a_setting(tab, game)
        tab.wait_for_console("Settings: cannot keep the settings: the page's storage refused", 10)
        game.seen = len(game.events())
        game.tap(546, 256)
        game.expect_event("scene", name="All_LevelScreen", fade=True)
    finally:
        tab.close()


# The page's storage item of a document, as the game keys it: its folder is the page's address up
# to its last slash.
STORAGE_KEY = "'orvikit:' + location.pathname.replace(/[^/]*$/, '') + "


def spelling_from_the_title(game):
    """Play (one child: at once), the spelling tile, the first list: its word opens. Each waits
    for its fade to end, while which a touch is not taken."""
    for at, screen in (((546, 256), "All_LevelScreen"), ((311, 241), "LevelScreenSpellingLearn"),
                       ((519, 547), "PlayAreaSpelling")):
        game.tap(*at)
        game.expect_event("scene", 20, name=screen, fade=True)
        game.tab.pump(0.8)


def next_word(game):
    game.tap(948, 450)
    game.expect_event("scene", 20, name="PlayAreaSpelling", fade=False)
    game.tab.pump(0.3)


def check_child_place(url):
    """With "Remember where we were" on and one child added, the word the child spelled to is kept
    in the page's storage and the list opens there again after a reload; a second child is added
    in the corner with the device's keyboard, which types into the new row's name."""
    log("tablet: a child's place kept in the page's storage across a reload")
    tab = browser.Browser(W, H)
    try:
        game = Tablet(tab)
        game.emulate(W, H)
        tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        # What a grown-up set in the corner before: kept before the page's first visit only.
        settings = json.dumps('{"version": 1, "rememberPlace": true}')
        progress = json.dumps('{"version":1}\n{"name":"Ada","animal":4}\n')
        tab.send("Page.addScriptToEvaluateOnNewDocument", source=
                 "if (!sessionStorage.getItem('seeded')) { sessionStorage.setItem('seeded', '1');"
                 f" localStorage.setItem({STORAGE_KEY}'settings.json', {settings});"
                 f" localStorage.setItem({STORAGE_KEY}'progress.jsonl', {progress}); }}")
        tab.open_page(url + "?seed=1")
        game.expect_event("scene", 60, name="MainScreenView")
        wait_for(tab, "window.__firstDraw !== null && document.getElementById('cover').hidden", "the game never showed")
        tab.wait_for_console("Progress: read", 10)
        game.find_canvas()
        spelling_from_the_title(game)
        next_word(game)
        next_word(game)
        kept = f"localStorage.getItem({STORAGE_KEY}'progress.jsonl')"
        stored = tab.evaluate(kept)
        if '"spellingWords":[3,0]' not in stored:
            raise Failure(f"the page's storage does not hold the third word: {stored}")
        after = len(tab.console())
        game.seen = len(game.events())
        tab.send("Page.reload")
        game.expect_event("scene", 60, name="MainScreenView")
        tab.wait_for_console("Progress: read", 20, after)
        wait_for(tab, "window.__firstDraw !== null && document.getElementById('cover').hidden", "the game never showed")
        game.find_canvas()
        spelling_from_the_title(game)
        # From the third word the next is the fourth: the list opened where the child left it.
        next_word(game)
        stored = tab.evaluate(kept)
        if '"spellingWords":[4,0]' not in stored:
            raise Failure(f"the reloaded page did not open the list at the word left: {stored}")

        log("tablet: a second child added in the corner with the device's keyboard")
        for at in ((59, 611), (59, 611), (63, 702)):  # the spelling screens' back buttons, the menu's
            game.tap(*at)
            tab.pump(1.0)
        game.expect_event("scene", 20, name="MainScreenView", fade=True)
        tab.pump(0.8)
        after = len(tab.console())
        game.tap(68, 702)
        at = tab.wait_for_console("GrownUpGate: asks", 10, after)
        for digit in tab.console()[at].split("asks ")[1].split():
            game.tap(*gate_key(int(digit)))
            tab.pump(0.1)
        tab.wait_for_console("GrownUpsCorner: opened", 10, after)
        game.tap(850, 682)
        tab.wait_for_console("ChildrenBoard: opened", 10, after)
        game.tap(300, 108)
        tab.pump(0.3)
        # The page's input lies over the new row's box, the one with the keyboard.
        box = tab.evaluate("(() => { const r = document.getElementById('typing').getBoundingClientRect();"
                           " return [r.left, r.top, r.right, r.bottom]; })()")
        area = [*game.page_point(170, 508), *game.page_point(550, 432)]
        if max(abs(a - b) for a, b in zip(box, area)) > 2:
            raise Failure(f"the input {box} is not over the new child's name box {area}")
        game.tap(360, 470)
        wait_for(tab, "document.activeElement === document.getElementById('typing')",
                 "the tap on the name box did not focus the input, so no keyboard would open", 3)
        tab.send("Input.insertText", text="Ben")
        tab.pump(0.2)
        game.tap(512, 170)
        tab.wait_for_console("Progress: child 2 added", 10, after)
        stored = tab.evaluate(kept)
        if '"name":"Ben"' not in stored:
            raise Failure(f"the page's storage does not hold the child added: {stored}")
    finally:
        tab.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.parse_args()
    if not os.path.exists(os.path.join(browser.page_dir(), "orvikit.html")):
        sys.exit("tablet test: no page in build/web; build the web preset first")
    server = browser.Server()
    tab = browser.Browser(W, H)
    try:
        play(tab, server)
        server = browser.Server()
        check_twins(server.url)
        check_settings_storage(server.url)
        check_child_place(server.url)
        check_fallbacks(server.url)
        check_sound_running_at_once(server.url)
        check_update()
        check_two_copies()
    except Failure as e:
        print(f"tablet test FAILED: {e}", file=sys.stderr)
        print("console:\n  " + "\n  ".join(tab.console()[-30:]), file=sys.stderr)
        return 1
    finally:
        tab.close()
        server.close()
    log("tablet test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The game in a second browser engine: Debian's Firefox ESR on a virtual X screen (Xvfb; headless
Firefox gets no WebGL here, on Xvfb it draws with llvmpipe), driven over WebDriver BiDi, the
protocol Firefox serves on --remote-debugging-port. It checks that the title screen comes, that
a touch tap on Play reaches the activity menu, that the audio context runs after that first
touch, and that no error reached the console. Exits 0 when all passed."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import browser
from browser import Failure, log

W, H = 1024, 768
# Firefox's preferences for a test profile: no first-run pages or updates, touch events on the
# page as on a touch screen, audio blocked until a gesture as for a visitor.
PREFS = {
    "browser.shell.checkDefaultBrowser": False, "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False, "app.update.disabledForTesting": True,
    "browser.aboutwelcome.enabled": False, "toolkit.telemetry.reportingpolicy.firstRun": False,
    "dom.w3c_touch_events.enabled": 1, "media.autoplay.default": 1,
    "media.autoplay.blocking_policy": 0, "webgl.force-enabled": True,
}


class VirtualScreen:
    """Xvfb on a free display number."""

    def __init__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            self.close()
            raise Failure("Xvfb did not start")
        self.display = ":" + number

    def close(self):
        browser.end_process(self.proc)


class SoundServer:
    """A PulseAudio server of its own with one sink that plays to nowhere: without an audio
    output Firefox never starts an audio context, and the machine may have neither a sound card
    nor a sound server."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="orvikit-pulse-")
        socket = os.path.join(self.folder, "native")
        self.server = "unix:" + socket
        env = dict(os.environ, HOME=self.folder, PULSE_RUNTIME_PATH=self.folder, PULSE_STATE_PATH=self.folder)
        self.proc = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n", "--log-target=stderr",
             "--load=module-null-sink", f"--load=module-native-protocol-unix socket={socket} auth-anonymous=1"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 20
        while not os.path.exists(socket):
            if self.proc.poll() is not None or time.time() > deadline:
                self.close()
                raise Failure("the sound server did not start")
            time.sleep(0.1)

    def close(self):
        browser.end_process(self.proc)
        shutil.rmtree(self.folder, ignore_errors=True)


class Firefox(browser.Driven):
    """Firefox ESR with a fresh profile on the given X display, driven over WebDriver BiDi."""

    def __init__(self, display, sound):
        self.profile = tempfile.mkdtemp(prefix="orvikit-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in PREFS.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        env = dict(os.environ, DISPLAY=display, MOZ_CRASHREPORTER_DISABLE="1", PULSE_SERVER=sound.server)
        self.log = open(os.path.join(self.profile, "stderr.txt"), "w+")
        self.proc = subprocess.Popen(["firefox-esr", "--no-remote", "--new-instance", "--profile", self.profile,
                                      "--remote-debugging-port=0", "about:blank"],
                                     env=env, stdout=subprocess.DEVNULL, stderr=self.log)
        try:
            self.connect(self._address() + "/session", suppress_origin=True)
            self.send("session.new", capabilities={})
            self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]
            self.send("session.subscribe", events=["log.entryAdded"])
        except Exception:
            self.close()
            raise

    def _address(self):
        deadline = time.time() + 60
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise Failure("firefox exited at start")
            self.log.seek(0)
            m = re.search(r"WebDriver BiDi listening on (ws://\S+)", self.log.read())
            if m:
                return m.group(1)
            time.sleep(0.1)
        raise Failure("firefox's WebDriver BiDi did not answer")

    def close(self):
        try:
            self.close_socket()
        finally:
            browser.end_process(self.proc)
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    @staticmethod
    def error_of(message):
        return f"{message.get('error')}: {message.get('message')}" if message.get("type") == "error" else None

    @staticmethod
    def is_event(message):
        return message.get("type") == "event"

    def evaluate(self, expression):
        result = self.send("script.evaluate", expression=expression, target={"context": self.context},
                           awaitPromise=True)
        if result.get("type") == "exception":
            raise Failure(f"page script failed: {expression}: {result['exceptionDetails'].get('text')}")
        return plain(result["result"])

    def console(self):
        return [e["params"].get("text", "") for e in self.events if e["method"] == "log.entryAdded"]

    def tap(self, x, y):
        """A touch at the page's CSS pixel (x, y), down and up."""
        self.send("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 50},
                        {"type": "pointerUp", "button": 0}]}])
        self.send("input.releaseActions", context=self.context)


def plain(value):
    """A BiDi remote value as Python: primitives and arrays, enough for the checks here."""
    kind = value.get("type")
    if kind in ("string", "number", "boolean"):
        return value["value"]
    if kind == "array":
        return [plain(v) for v in value["value"]]
    return None


def game_events(fox):
    return [json.loads(line[len("event: "):]) for line in fox.console() if line.startswith("event: ")]


def expect_event(fox, kind, seconds=20, **fields):
    deadline = time.time() + seconds
    while True:
        for e in game_events(fox):
            if e["kind"] == kind and all(e.get(k) == v for k, v in fields.items()):
                return e
        if time.time() > deadline:
            raise Failure(f"no game event {kind} {fields} within {seconds} s; the last ones: {game_events(fox)[-6:]}")
        fox.pump(0.1)


def play(fox, url):
    fox.send("browsingContext.setViewport", context=fox.context, viewport={"width": W, "height": H})
    fox.send("script.addPreloadScript", functionDeclaration="() => {" + browser.PAGE_PROBES + "}")
    fox.send("browsingContext.navigate", context=fox.context, url=url + "?seed=1", wait="complete")

    log("firefox: the title screen")
    expect_event(fox, "scene", 90, name="MainScreenView")
    deadline = time.time() + 20
    while not fox.evaluate("window.__firstDraw !== null && document.getElementById('cover').hidden"):
        if time.time() > deadline:
            raise Failure("the game was never drawn")
        fox.pump(0.2)
    state = fox.evaluate("window.__audioState()")
    if state != "suspended":
        raise Failure(f"the audio context is {state!r} before any touch, not suspended: the probe proves nothing")

    log("firefox: a touch tap on Play: the activity menu, and the sound running")
    box = fox.evaluate("(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
    fox.tap(box[0] + 546 * box[2] / W, box[1] + (H - 256) * box[3] / H)
    expect_event(fox, "sound", name="play_btn_click.mp3")
    expect_event(fox, "scene", name="All_LevelScreen", fade=True)
    deadline = time.time() + 5
    while (state := fox.evaluate("window.__audioState()")) != "running":
        if time.time() > deadline:
            raise Failure(f"the audio context is {state!r} after the first touch, not running")
        fox.pump(0.1)
    fox.pump(1.0)

    errors = [e["params"] for e in fox.events if e["method"] == "log.entryAdded"
              and (e["params"].get("level") == "error" or e["params"].get("type") == "javascript")]
    if errors:
        raise Failure("errors on the console: " + "; ".join(str(p.get("text")) for p in errors))


def main():
    if not os.path.exists(os.path.join(browser.page_dir(), "orvikit.html")):
        sys.exit("firefox test: no page in build/web; build the web preset first")
    server = browser.Server()
    screen = sound = fox = None
    try:
        screen = VirtualScreen()
        sound = SoundServer()
        fox = Firefox(screen.display, sound)
        play(fox, server.url)
    except Failure as e:
        print(f"firefox test FAILED: {e}", file=sys.stderr)
        if fox:
            print("console:\n  " + "\n  ".join(fox.console()[-30:]), file=sys.stderr)
        return 1
    finally:
        if fox:
            fox.close()
        if sound:
            sound.close()
        if screen:
            screen.close()
        server.close()
    log("firefox test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

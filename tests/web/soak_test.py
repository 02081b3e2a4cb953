#!/usr/bin/python3
"""A seeded soak of the game in headless Chromium, touch only as a child plays on a tablet and a
phone: taps, drags, cancelled touches, the back key and typed text at random, with the WebGL
context lost and given back, the page hidden behind another tab and shown, the device turned and
resized, spells offline, and reloads. It fails on any uncaught exception, any console error
line, and any warning of the browser's about the page (a default prevented where the event
cannot be cancelled, a WebGL call gone wrong such as an object deleted through a context it is
not of), and when the game stops answering. Network errors while offline are the spell's own.

    tests/web/soak_test.py                      # 3 minutes, seed 1 (the browser tests of CI)
    tests/web/soak_test.py --minutes 60 --seed 7

Exits 0 when the soak ran clean."""
import argparse
import os
import random
import sys
import time

import browser
from browser import Failure, log
from tablet_test import Tablet, lose_context, wait_for

W, H = 1024, 768
# Devices the soak turns between: CSS size and pixel ratio.
DEVICES = [(1024, 768, 2), (768, 1024, 2), (844, 390, 3), (390, 844, 3), (1024, 718, 2)]
TEXTS = ["cat", "A", "hello there", "é", "123", "  "]
# The soak's steps and their weights.
QUIET_SPOT = (1020, 600)  # design units by the right edge: no screen has a control there
STEPS = {"tap": 50, "drag": 15, "cancel": 3, "back": 8, "type": 6, "wait": 8, "context": 2, "hide": 2,
         "turn": 3, "offline": 2, "reload": 1}


def is_fault_warning(entry):
    """A warning of the browser's about what the page or its library did: an intervention (a
    default prevented that cannot be) or a WebGL call gone wrong. Its notes on the browser
    library's deprecated audio node and on the software renderer's speed are none."""
    if entry["source"] == "intervention":
        return True
    return entry["source"] == "rendering" and "GL Driver Message" not in entry["text"]


class Soak:
    def __init__(self, tab, url, rng):
        self.tab, self.url, self.rng = tab, url, rng
        self.game = Tablet(tab)
        self.device = DEVICES[0]
        self.faults = []
        self.checked = 0

    def emulate(self, device):
        width, height, ratio = device
        portrait = height > width
        self.tab.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                      mobile=True, screenOrientation={"type": "portraitPrimary" if portrait else "landscapePrimary",
                                                      "angle": 0 if portrait else 90})
        self.device = device

    def start(self):
        self.emulate(self.device)
        self.tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.tab.send("Log.enable")
        self.tab.send("Inspector.enable")
        self.tab.open_page(self.url + f"?seed={self.rng.randrange(1 << 30)}")
        self.wait_for_game()

    def wait_for_game(self):
        deadline = time.time() + 60
        while not self.tab.evaluate("!!(window.Module && Module.calledRun) && "
                                    "document.getElementById('cover').hidden"):
            if time.time() > deadline:
                raise Failure("the game did not start within 60 s: "
                              + str(self.tab.evaluate("document.getElementById('message').textContent")))
            self.tab.pump(0.1)
        self.game.find_canvas()

    def faults_since(self):
        """Every exception, error line and browser warning since the last call."""
        found = []
        events = self.tab.events
        for e in events[self.checked:]:
            method, params = e["method"], e.get("params", {})
            if method == "Inspector.targetCrashed":
                found.append("the page crashed")
            elif method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                found.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
            elif method == "Runtime.consoleAPICalled" and params["type"] in ("error", "assert"):
                found.append("console error: " + " ".join(str(a.get("value", a.get("description", "")))
                                                          for a in params["args"]))
            elif method == "Log.entryAdded":
                entry = params["entry"]
                if entry["source"] == "network":
                    continue  # a file that did not come while offline: the page tries again
                if entry["level"] == "error" or (entry["level"] == "warning" and is_fault_warning(entry)):
                    found.append(f"browser {entry['level']} ({entry['source']}): {entry['text']}")
        self.checked = len(events)
        return found

    def point(self):
        return self.rng.uniform(0, W), self.rng.uniform(0, H)

    def step(self, kind):
        tab, game, rng = self.tab, self.game, self.rng
        if kind == "tap":
            game.tap(*self.point())
            tab.pump(rng.uniform(0.05, 0.6))
        elif kind == "drag":
            game.touch_drag(*self.point(), *self.point(), steps=rng.randrange(3, 12))
            tab.pump(0.2)
        elif kind == "cancel":
            # A touch the system takes away (a gesture of its own, an incoming call).
            game.touch("touchStart", [(0, self.point())])
            tab.pump(rng.uniform(0.05, 0.3))
            game.touch("touchCancel", [])
            tab.pump(0.2)
        elif kind == "back":
            game.key("Escape", 27)
            tab.pump(0.5)
        elif kind == "type":
            tab.send("Input.insertText", text=rng.choice(TEXTS))
            tab.pump(0.2)
        elif kind == "wait":
            tab.pump(rng.uniform(0.5, 3))
        elif kind == "context":
            lose_context(tab, True)
            tab.pump(rng.uniform(0.2, 1.5))
            lose_context(tab, False)
            tab.pump(1.0)
        elif kind == "hide":
            # Another tab in front hides the page, as a child switching apps does.
            other = tab.send("Target.createTarget", url="about:blank", background=False)["targetId"]
            tab.pump(rng.uniform(0.3, 2))
            tab.send("Target.closeTarget", targetId=other)
            tab.send("Page.bringToFront")
            tab.pump(0.5)
        elif kind == "turn":
            self.emulate(rng.choice(DEVICES))
            tab.pump(0.6)
            game.find_canvas()
        elif kind == "offline":
            tab.send("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                     uploadThroughput=-1)
            tab.pump(rng.uniform(1, 5))
            tab.send("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                     uploadThroughput=-1)
            tab.pump(0.5)
        elif kind == "reload":
            self.reload()

    def reload(self):
        self.tab.revisit()
        self.game.seen = 0
        self.wait_for_game()

    def ended(self):
        return self.tab.evaluate("(document.getElementById('message') || {}).textContent || ''").startswith(
            "Thank you for playing")

    def alive(self):
        """The game still runs and answers; after its end (the back key on the title) a reload."""
        said = self.tab.evaluate("(() => { const cover = document.getElementById('cover');"
                                 " if (!cover) return 'no game here: ' + location.href + ' ' + document.title;"
                                 " return cover.hidden ? '' : document.getElementById('message').textContent; })()")
        if said.startswith("Thank you for playing"):
            self.reload()
            return
        if said:
            raise Failure(f"the page covers the game: {said}")
        frames = self.tab.evaluate("window.__frames.length")
        self.tab.pump(0.5)
        if self.tab.evaluate("window.__frames.length") == frames and not self.tab.evaluate("document.hidden"):
            # A still screen runs no frames at all, until its next input: a tap by the right
            # edge, where no screen has a control, must bring them back.
            self.game.tap(*QUIET_SPOT)
            self.tab.pump(0.5)
            if self.tab.evaluate("window.__frames.length") == frames:
                raise Failure("the page's frames stopped and did not come back at a tap")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--minutes", type=float, default=3)
    args = parser.parse_args()
    if not os.path.exists(os.path.join(browser.page_dir(), "orvikit.html")):
        sys.exit("soak test: no page in build/web; build the web preset first")
    rng = random.Random(args.seed)
    kinds, weights = list(STEPS), list(STEPS.values())
    server = browser.Server()
    tab = browser.Browser(W, H)
    soak = Soak(tab, server.url, rng)
    steps = 0
    done = []
    try:
        soak.start()
        end = time.time() + args.minutes * 60
        while time.time() < end:
            kind = rng.choices(kinds, weights)[0]
            done = (done + [kind])[-8:]
            soak.step(kind)
            steps += 1
            if steps % 10 == 0 or soak.ended():
                soak.alive()
            faults = soak.faults_since()
            if faults:
                raise Failure(f"after step {steps} ({kind}): " + "; ".join(faults[:5]))
        soak.alive()
        faults = soak.faults_since()
        if faults:
            raise Failure("at the end: " + "; ".join(faults[:5]))
    except Failure as e:
        print(f"soak test FAILED (seed {args.seed}, step {steps}, the last steps {done}): {e}", file=sys.stderr)
        return 1
    finally:
        tab.close()
        server.close()
    log(f"soak test passed: seed {args.seed}, {steps} steps in {args.minutes:g} minutes")
    return 0


if __name__ == "__main__":
    sys.exit(main())

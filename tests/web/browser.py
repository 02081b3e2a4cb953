"""Headless Chromium and the web page, for the browser test and the browser benchmark: the
built page served on the loopback address, one fresh browser profile, and a small client of
the browser's DevTools protocol over its WebSocket (Debian's python3-websocket)."""
import base64
import io
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Taps every node that the page's audio reaches the speakers through with an analyser, so that
# a test can read the samples that are played; keeps the document's capturing listeners; and
# counts the browser frames and the time each frame callback takes, for the benchmark.
PAGE_PROBES = r"""
(() => {
  const taps = [];
  window.__audioTaps = taps;
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const analyser = target.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser);
      taps.push(analyser);
      return connect.call(analyser, target, ...rest);
    }
    return connect.call(this, target, ...rest);
  };
  window.__audioLevel = () => {
    let most = 0;
    const samples = new Float32Array(2048);
    for (const a of taps) {
      a.getFloatTimeDomainData(samples);
      for (const s of samples) most = Math.max(most, Math.abs(s));
    }
    return most;
  };
  window.__audioState = () => {
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    return context ? context.state : 'none';
  };
  // The listeners the document has for an event type in its capture phase, as added and
  // removed: a test can tell when the page stops listening for gestures.
  const captured = {};
  window.__capturedListeners = (type) => (captured[type] || new Set()).size;
  const isCapture = (options) => options === true || (!!options && options.capture === true);
  const add = EventTarget.prototype.addEventListener, remove = EventTarget.prototype.removeEventListener;
  EventTarget.prototype.addEventListener = function (type, listener, options) {
    if (this === document && isCapture(options)) (captured[type] = captured[type] || new Set()).add(listener);
    return add.call(this, type, listener, options);
  };
  EventTarget.prototype.removeEventListener = function (type, listener, options) {
    if (this === document && isCapture(options) && captured[type]) captured[type].delete(listener);
    return remove.call(this, type, listener, options);
  };

  const frames = [];
  window.__frames = frames;
  window.__firstDraw = null;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    callback(t);
    frames.push([start, performance.now() - start]);
  });
  for (const type of ['WebGLRenderingContext', 'WebGL2RenderingContext']) {
    const proto = window[type] && window[type].prototype;
    if (!proto) continue;
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = proto[name];
      proto[name] = function (...args) {
        if (window.__firstDraw === null) window.__firstDraw = performance.now();
        return draw.apply(this, args);
      };
    }
  }
})();
"""


class Failure(Exception):
    pass


def page_dir():
    return os.path.join(ROOT, "build", "web")


class Server:
    """The built page (or the site in `folder`) on 127.0.0.1 at a free port, as
    tools/web/serve.py serves it."""

    def __init__(self, folder=None):
        self.proc = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(ROOT, "tools", "web", "serve.py"), folder or page_dir(), "0"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.url = self.proc.stdout.readline().strip()
        if not self.url.startswith("http://127.0.0.1:"):
            self.close()
            raise Failure("the page server did not start")

    def close(self):
        end_process(self.proc)


def end_process(proc):
    """Asks a process started here to end, and kills it when it has not within 10 s."""
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


class Driven:
    """A browser driven over one WebSocket: numbered commands and their answers, with the events
    that come meanwhile kept in self.events. Each protocol says what an error and an event are."""

    def connect(self, address, **options):
        self.events = []
        self.next_id = 0
        self.ws = websocket.create_connection(address, timeout=60, **options)

    @staticmethod
    def error_of(message):
        """The error an answer carries, as text, or None."""
        raise NotImplementedError

    @staticmethod
    def is_event(message):
        raise NotImplementedError

    def send(self, method, **params):
        """One command; its result."""
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == ident:
                error = self.error_of(message)
                if error is not None:
                    raise Failure(f"{method}: {error}")
                return message.get("result", {})
            if self.is_event(message):
                self.events.append(message)

    def pump(self, seconds):
        """Collects the events that come in the next `seconds`."""
        deadline = time.time() + seconds
        while (left := deadline - time.time()) > 0:
            self.ws.settimeout(left)
            try:
                message = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                return
            finally:
                self.ws.settimeout(60)
            if self.is_event(message):
                self.events.append(message)

    def close_socket(self):
        if getattr(self, "ws", None):
            self.ws.close()


class Browser(Driven):
    """Headless Chromium with a fresh profile, driven over the DevTools protocol of one tab."""

    def __init__(self, width=1024, height=768):
        self.profile = tempfile.mkdtemp(prefix="orvikit-chromium-")
        args = ["chromium", "--headless", "--disable-gpu", "--enable-unsafe-swiftshader",
                "--use-angle=swiftshader", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-default-apps", "--disable-extensions", "--mute-audio",
                f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
                f"--window-size={width},{height}", "about:blank"]
        # Chromium's sandbox refuses to start for root; anyone else keeps it.
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.connect(self._page_socket())
        except Exception:
            self.close()
            raise

    def _page_socket(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise Failure("chromium exited at start")
            try:
                with open(port_file) as f:
                    port = int(f.readline())
                self.port = port
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5) as r:
                    for target in json.load(r):
                        if target["type"] == "page":
                            return target["webSocketDebuggerUrl"]
            except (OSError, ValueError):
                pass
            time.sleep(0.1)
        raise Failure("chromium's DevTools did not answer")

    def browser_command(self, method, **params):
        """One command to the browser itself rather than the tab (SystemInfo, say); its result."""
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/version", timeout=5) as r:
            address = json.load(r)["webSocketDebuggerUrl"]
        ws = websocket.create_connection(address, timeout=60)
        try:
            ws.send(json.dumps({"id": 1, "method": method, "params": params}))
            while True:
                message = json.loads(ws.recv())
                if message.get("id") == 1:
                    if "error" in message:
                        raise Failure(f"{method}: {message['error'].get('message')}")
                    return message.get("result", {})
        finally:
            ws.close()

    def close(self):
        try:
            self.close_socket()
        finally:
            end_process(self.proc)
            shutil.rmtree(self.profile, ignore_errors=True)

    @staticmethod
    def error_of(message):
        return message["error"].get("message") if "error" in message else None

    @staticmethod
    def is_event(message):
        return "method" in message

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"page script failed: {expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def screenshot(self):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def console(self):
        """The page's console lines so far, as text."""
        lines = []
        for e in self.events:
            if e["method"] == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"]))
        return lines

    def open_page(self, url, probes=True):
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Network.enable")
        self.send("Network.setCacheDisabled", cacheDisabled=True)
        if probes:
            self.send("Page.addScriptToEvaluateOnNewDocument", source=PAGE_PROBES)
        self.send("Page.navigate", url=url)

    def revisit(self, url=None, seconds=60):
        """Opens `url` again in this tab (reloads it when None), and waits until the new document
        is the tab's: the old one, marked here, may still be there for a while, with its own
        drawn frame."""
        self.evaluate("window.__oldDocument = true")
        if url is None:
            self.send("Page.reload")
        else:
            self.send("Page.navigate", url=url)
        deadline = time.time() + seconds
        while True:
            try:
                if self.evaluate("window.__oldDocument") is None:
                    return
            except Failure:  # the old document went while it was asked
                pass
            if time.time() > deadline:
                raise Failure(f"the new document did not come within {seconds} s")
            self.pump(0.05)

    def first_draw(self, seconds=60):
        """Waits for the page's first drawn frame; its time in ms from the page's start."""
        deadline = time.time() + seconds
        while self.evaluate("window.__firstDraw") is None:
            if time.time() > deadline:
                raise Failure(f"no frame drawn within {seconds} s")
            self.pump(0.05)
        return self.evaluate("window.__firstDraw")

    def wait_for_console(self, text, seconds=60, after=0):
        """Waits until a console line (from the `after`-th on) contains `text`; that line's index."""
        deadline = time.time() + seconds
        while True:
            for i, line in enumerate(self.console()):
                if i >= after and text in line:
                    return i
            if time.time() > deadline:
                raise Failure(f"no console line with {text!r} within {seconds} s; the last ones: "
                              f"{self.console()[-8:]}")
            self.pump(0.1)


def log(text):
    print(text, flush=True)

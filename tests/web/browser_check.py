#!/usr/bin/env python3
"""The web pages in a real browser: dwellkit --serve on a free port, headless Chromium driven over
its DevTools pipe (no driver to install), each page loaded at a phone's viewport (390x844) and a
desktop's. For each: its words are on the screen as the server sent them, nothing is wider than
the screen, the browser reported no error (a blocked style or script says so), and axe-core finds
no serious or critical violation. Screenshots go to the folder given, for review by eye.

    browser_check.py DWELLKIT AXE_JS SHOTS_DIR [--paint-runs=N]

With --paint-runs it measures instead: the first contentful paint of a guide page, N loads each
viewport, and prints the median (a benchmark, not a test)."""
import base64
import html.parser
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

PAGES = [
    ("menu", "/"),
    ("maintenance", "/E/1"),
    ("repair", "/F/2"),
    ("picture", "/F/picture/1"),
    ("search", "/find?q=no+heat"),
    ("checklist", "/E/list"),
]
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}
DESKTOP = {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False}
# Name, size, colour scheme: the phone also in its dark mode, which axe checks for contrast too.
VIEWPORTS = [
    ("phone", PHONE, "light"),
    ("phone-dark", PHONE, "dark"),
    ("desktop", DESKTOP, "light"),
]


class Browser:
    """Chromium with its DevTools protocol on descriptors 3 (to it) and 4 (from it)."""

    def __init__(self, profile):
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()

        def wire():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        self.process = subprocess.Popen(
            [chromium, "--headless=new", "--remote-debugging-pipe", "--no-sandbox",
             "--disable-gpu", "--no-first-run", "--no-default-browser-check",
             "--disable-extensions", "--hide-scrollbars", "--user-data-dir=" + profile,
             "about:blank"],
            pass_fds=(3, 4), preexec_fn=wire, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": target, "flatten": True})["sessionId"]

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        return self.next_id

    def receive(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None):
        wanted = self.send(method, params, session)
        while True:
            message = self.receive()
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def page(self, method, params=None):
        return self.call(method, params, self.session)

    def wait_for(self, event):
        for at, message in enumerate(self.events):
            if message.get("method") == event:
                del self.events[: at + 1]
                return message
        while True:
            message = self.receive()
            if message.get("method") == event:
                return message
            self.events.append(message)

    def evaluate(self, expression, await_promise=False):
        result = self.page("Runtime.evaluate", {"expression": expression,
                                                "returnByValue": True,
                                                "awaitPromise": await_promise})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression[:60]}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def load(self, url):
        self.events.clear()
        self.page("Page.navigate", {"url": url})
        self.wait_for("Page.loadEventFired")

    def close(self):
        try:
            self.call("Browser.close")
        except (RuntimeError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Server:
    def __init__(self, dwellkit, state):
        environment = dict(os.environ, XDG_STATE_HOME=state)
        self.process = subprocess.Popen([dwellkit, "--serve=127.0.0.1:0", "--record"],
                                        stdout=subprocess.PIPE, env=environment, text=True)
        self.root = None
        for line in self.process.stdout:
            found = re.search(r"(http://\S+?)/?$", line.strip())
            if found and self.root is None:
                self.root = found.group(1)
            if "Ctrl-C" in line:
                break
        if self.root is None:
            raise RuntimeError("dwellkit --serve said no address")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class TextOf(html.parser.HTMLParser):
    """The words of a page's main element, as the server sent them."""

    def __init__(self):
        super().__init__()
        self.depth = 0
        self.words = []

    def handle_starttag(self, tag, attributes):
        if tag == "main":
            self.depth += 1

    def handle_endtag(self, tag):
        if tag == "main":
            self.depth -= 1

    def handle_data(self, data):
        if self.depth > 0 and data.strip():
            self.words.append(" ".join(data.split()))


def sent_words(url):
    parser = TextOf()
    with urllib.request.urlopen(url) as response:
        parser.feed(response.read().decode())
    return parser.words


def check_page(browser, url, axe_source):
    problems = []
    on_screen = " ".join(browser.evaluate("document.body.innerText").split())
    # innerText follows the CSS (a heading's text-transform, a list's reflow): compare ignoring case.
    for words in sent_words(url):
        if words.lower() not in on_screen.lower():
            problems.append(f"not on the screen: {words[:60]!r}")
    overflow = browser.evaluate(
        "document.documentElement.scrollWidth - document.documentElement.clientWidth")
    if overflow > 0:
        problems.append(f"{overflow} px wider than the screen")
    for event in browser.events:
        if event.get("method") == "Log.entryAdded" and event["params"]["entry"]["level"] == "error":
            problems.append("browser error: " + event["params"]["entry"]["text"])
    browser.evaluate(axe_source)
    result = browser.evaluate(
        "axe.run(document, {resultTypes: ['violations']})"
        ".then(r => r.violations.map(v => ({id: v.id, impact: v.impact, nodes: v.nodes.length})))",
        await_promise=True)
    serious = [v for v in result if v["impact"] in ("serious", "critical")]
    for violation in serious:
        problems.append(f"axe: {violation['id']} ({violation['impact']}, {violation['nodes']})")
    return problems, result


def first_paint(browser, url):
    browser.load(url)
    return browser.evaluate(
        "new Promise(done => { const look = () => { const p = performance.getEntriesByName("
        "'first-contentful-paint'); if (p.length) done(p[0].startTime); else setTimeout(look, 10); };"
        " look(); })", await_promise=True)


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    paint_runs = next((int(a.split("=")[1]) for a in sys.argv[1:] if a.startswith("--paint-runs=")), 0)
    dwellkit, axe_path, shots = arguments
    os.makedirs(shots, exist_ok=True)
    with open(axe_path) as file:
        axe_source = file.read()
    with tempfile.TemporaryDirectory() as scratch:
        server = Server(dwellkit, os.path.join(scratch, "state"))
        browser = Browser(os.path.join(scratch, "profile"))
        failures = 0
        try:
            browser.page("Page.enable")
            browser.page("Runtime.enable")
            browser.page("Log.enable")
            # axe is put into the page by the browser's own tools; the pages' policy stays as it
            # is for everything they load themselves.
            browser.page("Page.setBypassCSP", {"enabled": False})
            for viewport_name, viewport, scheme in VIEWPORTS:
                browser.page("Emulation.setDeviceMetricsOverride", viewport)
                browser.page("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                if paint_runs:
                    if scheme != "light":
                        continue
                    times = [first_paint(browser, server.root + "/F/2") for _ in range(paint_runs)]
                    print(f"first contentful paint, {viewport_name}, /F/2: median "
                          f"{statistics.median(times):.1f} ms, max {max(times):.1f} ms "
                          f"({paint_runs} loads)")
                    continue
                for page_name, path in PAGES:
                    url = server.root + path
                    browser.load(url)
                    problems, violations = check_page(browser, url, axe_source)
                    shot = browser.page("Page.captureScreenshot", {"format": "png"})
                    name = os.path.join(shots, f"{page_name}-{viewport_name}.png")
                    with open(name, "wb") as file:
                        file.write(base64.b64decode(shot["data"]))
                    minor = ", ".join(f"{v['id']} ({v['impact']})" for v in violations) or "none"
                    print(f"{viewport_name:10} {path:18} axe violations: {minor}; {name}")
                    for problem in problems:
                        print(f"  FAILED: {problem}")
                    failures += len(problems)
        finally:
            browser.close()
            server.stop()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

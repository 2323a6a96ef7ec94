"""The page in headless Chromium against the terminal build in tmux.

Types the same keys into both, compares the 25 rows each shows, tries the page with
bad input, and prints the page's figures next to their goals. Run by web/test."""

import argparse
import functools
import gzip
import http.server
import os
import random
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

ROWS = 25
WAIT = 10.0  # seconds a screen may take to show up
SETTLE = 0.2  # a screen unchanged this long is taken as complete

# Goals for the figures.
FIRST_SCREEN_GOAL_MS = 500
LATENCY_P99_GOAL_MS = 16
SITE_GOAL_BYTES = 1_000_000
SITE_GZIP_GOAL_BYTES = 350_000
# An idle page that spins shows up as a large share of a core; one that waits, as none.
IDLE_CPU_GOAL_PERCENT = 1.0
IDLE_CPU_SPIN_PERCENT = 20.0

# A key as tmux names it and as Selenium types it.
KEYS = {
    "Enter": ("Enter", Keys.ENTER),
    "Right": ("Right", Keys.ARROW_RIGHT),
    "Left": ("Left", Keys.ARROW_LEFT),
    "F1": ("F1", Keys.F1),
    "BSpace": ("BSpace", Keys.BACKSPACE),
    "Insert": ("IC", Keys.INSERT),
    "C-t": ("C-t", (Keys.CONTROL, "t")),
    "C-c": ("C-c", (Keys.CONTROL, "c")),
    "C-u": ("C-u", (Keys.CONTROL, "u")),
    "Escape": ("Escape", Keys.ESCAPE),
    "Home": ("Home", Keys.HOME),
    "End": ("End", Keys.END),
    "Delete": ("DC", Keys.DELETE),
    "Tab": ("Tab", Keys.TAB),
}

# The key bar's buttons, by their label, and the key each stands for.
BAR_KEYS = {"Esc": "Escape", "Left": "Left", "Right": "Right", "Home": "Home", "End": "End",
            "Ins": "Insert", "Del": "Delete", "Tab": "Tab", "Enter": "Enter", "Ctrl-T": "C-t",
            "Ctrl-C": "C-c"}


class Failures:
    def __init__(self):
        self.items = []

    def check(self, condition, what):
        if not condition:
            self.items.append(what)
            print(f"FAIL: {what}")
        return condition


def text(keys):
    return ("text", keys)


def key(name):
    return ("key", name)


def bar(label):
    """A button of the page's key bar; the terminal gets the key it stands for."""
    return ("bar", label)


# The report takes no key typed in its first 250 ms.
REPORT_PAUSE = ("pause", 0.3)


# Sessions: steps of keys, each followed by a screen that both must show alike.
# A step is (name, [keys], text the screen must show once the keys have acted).
def sessions():
    start = [("notice", [], "(press any key to continue)"), ("main menu", [text(" ")], "X - FINISHED USING")]
    enter = key("Enter")

    def entries(*values):
        return [item for value in values for item in (text(value), enter)]

    return {
        "antenna": start + [
            ("antenna prompt", [text("1")], "ENTER THE FREQUENCY?"),
            ("antenna result", entries("7.15"), "M - MAIN MENU"),
            ("back to the menu", [text("m")], "X - FINISHED USING"),
        ],
        "transmission line": start + [
            ("transmission line result", [text("2")] + entries("14.2"), "M - MAIN MENU"),
        ],
        "ohm's law": start + [
            ("ohm's law menu", [text("3")], "3 - UNKNOWN RESISTANCE"),
            ("current result", [text("1")] + entries("12", "4"), "M - MAIN MENU"),
            ("back to its menu", [text("n")], "3 - UNKNOWN RESISTANCE"),
            ("voltage result", [text("2")] + entries("2.5", "10"), "M - MAIN MENU"),
            ("resistance result", [text("n"), text("3")] + entries("12", "0.5"), "M - MAIN MENU"),
        ],
        "power": start + [
            ("power menu", [text("4")], "3 - KNOWN CURRENT & RESISTANCE"),
            ("voltage and current", [text("1")] + entries("12", "2"), "M - MAIN MENU"),
            ("voltage and resistance", [text("n"), text("2")] + entries("12", "50"), "M - MAIN MENU"),
            ("current and resistance", [text("n"), text("3")] + entries("0.3", "1000"), "M - MAIN MENU"),
        ],
        "efficiency": start + [("efficiency result", [text("5")] + entries("50", "80"), "M - MAIN MENU")],
        "radio horizon": start + [("radio horizon result", [text("6")] + entries("50"), "M - MAIN MENU")],
        "ohms to colours": start + [
            ("ohms to colours result", [text("7")] + entries("4700"), "M - MAIN MENU"),
            ("ohms to colours again", [text("n")], "THE RESISTANCE YOU WANT IN OHMS"),
        ],
        "colours to ohms": start + [
            ("colours to ohms result", [text("8")] + entries("YELLOW", "VIOLET", "RED"), "M - MAIN MENU"),
        ],
        "air coil": start + [("air coil result", [text("9")] + entries("1", "2", "20"), "M - MAIN MENU")],
        "redo from start": start + [
            ("redo from start", [text("1")] + entries("7.1.5"), "Redo from start"),
            ("type mismatch", entries("1e99"), "Redo from start"),
            ("keys that are no choice", entries("7.15") + [key("Right"), key("F1")], "M - MAIN MENU"),
        ],
        "key labels": start + [
            ("labels shown", [text("1"), text("7.1"), key("C-t")], "ENTER THE FREQUENCY? 7.1"),
            ("edited with labels", [key("Left"), text("2"), key("BSpace")], "ENTER THE FREQUENCY? 7"),
            ("labels hidden", [key("C-t")], "ENTER THE FREQUENCY? 7"),
            ("insert mode", [key("Left"), key("Insert"), text("1")], "ENTER THE FREQUENCY? 71."),
        ],
        "run-time error": start + [
            ("division by zero", [text("3"), text("1")] + entries("12", "0"), "Hit any key to return to system"),
            ("after the report", [REPORT_PAUSE, text(" ")], "Hit any key to return to system"),
        ],
        "break": start + [
            ("break in an entry", [text("9"), text("1.5"), key("C-c")], "Hit any key to return to system"),
            ("after the break", [REPORT_PAUSE, text(" ")], "Hit any key to return to system"),
        ],
        "long entry": start + [
            ("long wrapped entry", [text("1"), text("1234567890" * 20)], "1234567890"),
            ("long entry taken", [enter], "Redo from start"),
        ],
        "end": start + [("end of the run", [text("x")], "X - FINISHED USING")],
    }


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that stops a load midway (the page went on) is no fault of the test.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


class Site:
    """The site on 127.0.0.1, on a port of its own."""

    def __init__(self, root):
        # The folder served is looked up on each request: a test may put a new build there.
        def handler(request, address, server):
            return QuietHandler(request, address, server, directory=server.root)

        self.server = Server(("127.0.0.1", 0), handler)
        self.server.root = root
        # What a test may change: headers added to every answer, a slow program file,
        # pages of the test's own, files that are missing.
        self.server.extra_headers = {}
        self.server.delays = {}
        self.server.extra_files = {}
        self.server.missing = set()
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".js": "text/javascript", ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml"}

    def do_GET(self):
        path = self.path.split("?")[0]
        time.sleep(self.server.delays.get(path, 0.0))
        if path in self.server.missing:
            self.send_error(404)
        elif path in self.server.extra_files:
            kind, body = self.server.extra_files[path]
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        else:
            super().do_GET()

    def end_headers(self):
        for name, value in self.server.extra_headers.items():
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, *args):
        pass


class Tmux:
    """The terminal build in a tmux pane of 80 x 25."""

    def __init__(self, program):
        self.directory = tempfile.mkdtemp(prefix="quorbel-web-tmux-")
        self.socket = os.path.join(self.directory, "tmux.sock")
        env = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "TERM": "tmux-256color"}
        self.env = {**os.environ, **env}
        self.tmux("start-server", ";", "set-option", "-g", "status", "off", ";",
                  "new-session", "-d", "-s", "q", "-x", "80", "-y", str(ROWS),
                  # The pane outlives the program, so that its last screen stays.
                  "/bin/sh", "-c", '"$0"; exec sleep 100000', program)

    def tmux(self, *arguments):
        result = subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *arguments],
                                env=self.env, capture_output=True, text=True, timeout=10)
        return result.stdout

    def rows(self):
        lines = self.tmux("capture-pane", "-p", "-t", "q").split("\n")
        return [line.rstrip() for line in (lines + [""] * ROWS)[:ROWS]]

    def cursor(self):
        column, row, flag = self.tmux("display-message", "-p", "-t", "q",
                                      "#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return {"column": int(column) + 1, "row": int(row) + 1, "visible": flag == "1"}

    def send(self, step):
        kind, value = step
        if kind == "text":
            self.tmux("send-keys", "-t", "q", "-l", value)
        elif kind == "bar" and value in BAR_KEYS:
            self.tmux("send-keys", "-t", "q", KEYS[BAR_KEYS[value]][0])
        elif kind == "bar":  # a digit or letter of the menu row
            self.tmux("send-keys", "-t", "q", "-l", value)
        else:
            self.tmux("send-keys", "-t", "q", KEYS[value][0])

    def close(self):
        self.tmux("kill-server")
        shutil.rmtree(self.directory, ignore_errors=True)


class Page:
    """The site in headless Chromium, typed into through its keyboard."""

    def __init__(self, url):
        self.url = url
        self.profile = tempfile.mkdtemp(prefix="quorbel-web-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={self.profile}", "--window-size=1024,768"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        for flag in flags:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        self.service = Service(driver)
        self.driver = webdriver.Chrome(service=self.service, options=options)
        self.log = []

    def load(self, query=""):
        self.driver.get(self.url + query)
        self.wait_until(lambda: self.js("return window.quorbelPage?.stats.firstScreenMs ?? null") is not None)

    def cdp(self, command, arguments=None):
        return self.driver.execute_cdp_cmd(command, arguments or {})

    def emulate(self, width, height, touch):
        """A device of this size; a touch screen is a phone's (coarse pointer, mobile viewport)."""
        self.cdp("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                         "deviceScaleFactor": 1, "mobile": touch})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5 if touch else 1})

    def stop_emulating(self):
        self.cdp("Emulation.clearDeviceMetricsOverride")
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def wait_until(self, condition, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.02)
        return False

    def rows(self):
        return [row.rstrip() for row in self.js("return quorbelPage.rows()")]

    def cursor(self):
        return self.js("return quorbelPage.cursor()")

    def send(self, step):
        kind, value = step
        if kind == "bar":
            # By its label, as the user sees it.
            selector = f"#keybar button[aria-label='{value}'], #keybar button[data-label='{value}']"
            buttons = self.driver.find_elements("css selector", selector) or [
                button for button in self.driver.find_elements("css selector", "#keybar button, #digits button")
                if button.text == value]
            buttons[0].click()
            return
        actions = ActionChains(self.driver)
        if kind == "text":
            actions.send_keys(value)
        else:
            typed = KEYS[value][1]
            if isinstance(typed, tuple):
                actions.key_down(typed[0]).send_keys(typed[1]).key_up(typed[0])
            else:
                actions.send_keys(typed)
        actions.perform()

    def take_log(self):
        entries = self.driver.get_log("browser")
        self.log.extend(entries)
        return entries

    def renderer_pids(self):
        """The renderer processes of this browser: descendants of its driver."""
        children = {}
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open(f"/proc/{entry}/stat") as stat:
                        parent = int(stat.read().rsplit(")", 1)[1].split()[1])
                    children.setdefault(parent, []).append(int(entry))
                except (OSError, ValueError, IndexError):
                    pass
        found, queue = [], [self.service.process.pid]
        while queue:
            pid = queue.pop()
            for child in children.get(pid, []):
                queue.append(child)
                try:
                    with open(f"/proc/{child}/cmdline", "rb") as cmdline:
                        arguments = cmdline.read()
                    # The browser's own user interface has a renderer too; it is no page.
                    if b"--type=renderer" in arguments and b"--top-chrome-webui" not in arguments:
                        found.append(child)
                except OSError:
                    pass
        return found

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


def settled_all(reads, expected):
    """The screens once each shows `expected` and stays unchanged for a moment; a
    screen that never shows it is returned as it last was."""
    deadline = time.monotonic() + WAIT
    last = [None] * len(reads)
    since = [time.monotonic()] * len(reads)
    done = [False] * len(reads)
    while time.monotonic() < deadline and not all(done):
        for index, read in enumerate(reads):
            if done[index]:
                continue
            rows = read()
            now = time.monotonic()
            if rows != last[index]:
                last[index], since[index] = rows, now
            elif any(expected in row for row in rows) and now - since[index] >= SETTLE:
                done[index] = True
        time.sleep(0.02)
    return last


def settled(read, expected):
    return settled_all([read], expected)[0]


def shows(rows, expected):
    return any(expected in row for row in rows)


def show(rows):
    return "\n".join(f"  {number:2} |{row}" for number, row in enumerate(rows, 1))


def run_sessions(page, program, failures):
    compared = 0
    for name, steps in sessions().items():
        tmux = Tmux(program)
        try:
            page.load()
            for step in steps:
                compare_step(page, tmux, name, step, failures)
                compared += 1
            if name in END_STATUS:
                check_run_ended(page, name, END_STATUS[name], failures)
                failures.check(not leave_warned(page), f"{name}: leaving after the run's end still asks")
            else:
                failures.check(leave_warned(page), f"{name}: leaving during the run asks nothing")
            violations = page.js("return window.quorbelViolations")
            failures.check(not violations, f"{name}: the page's policy was violated: {violations}")
            if name == "end":
                check_start_again(page, failures)
        finally:
            tmux.close()
    return compared


def compare_step(page, tmux, name, step, failures):
    """Types a step's keys into both and compares the screens and cursors they settle on."""
    step_name, keys, expected = step
    what = f"{name}: {step_name}"
    for item in keys:
        if item[0] == "pause":
            time.sleep(item[1])
            continue
        tmux.send(item)
        page.send(item)
    terminal, shown = settled_all([tmux.rows, page.rows], expected)
    failures.check(shows(terminal, expected), f"{what}: the terminal never showed {expected!r}")
    if os.environ.get("QUORBEL_WEB_VERBOSE"):
        print(f"  {what}", flush=True)
    if not failures.check(shown == terminal, f"{what}: the page differs from the terminal"):
        print("terminal:\n" + show(terminal) + "\npage:\n" + show(shown))
    failures.check(same_cursor(page.cursor(), tmux.cursor()), f"{what}: cursor {page.cursor()} against {tmux.cursor()}")
    if step_name in CURSOR_SHAPES:
        shape = page.cursor()["shape"]
        failures.check(shape == CURSOR_SHAPES[step_name], f"{what}: the cursor is a {shape}, not a {CURSOR_SHAPES[step_name]}")
    if step_name in RESISTOR_BANDS:
        check_resistor(page, what, RESISTOR_BANDS[step_name], failures)
    if step_name == "antenna result":
        # The row below the frequency line: index 6 counted from 0, row 7 from 1.
        want = "               FULL WAVE LENGTH IS:  139.02"
        failures.check(shown[6] == want and terminal[6] == want,
                       f"antenna: row 7 shows {shown[6]!r} in the page, {terminal[6]!r} in tmux")
        print(f"  antenna 7.15, rows[6] (row 7 from the top): page {shown[6]!r}, tmux {terminal[6]!r}")


# The result screens that show a resistor, and its bands.
RESISTOR_BANDS = {"ohms to colours result": ["YELLOW", "VIOLET", "RED"],
                  "colours to ohms result": ["YELLOW", "VIOLET", "RED"],
                  "ohms to colours again": []}


def check_resistor(page, what, bands, failures):
    """The picture beside the console: its bands in their colours, named for a reader."""
    shown = page.js("""
      const picture = document.getElementById('picture');
      return {bands: quorbelPage.stats.bands, visible: getComputedStyle(picture).visibility === 'visible',
              fills: [...picture.querySelectorAll('.band')].map(band => band.getAttribute('fill')),
              strokes: [...picture.querySelectorAll('.band')].map(band => getComputedStyle(band).stroke),
              label: picture.getAttribute('aria-label')};
    """)
    colours = {"YELLOW": "#ffe000", "VIOLET": "#9000d0", "RED": "#e00000"}
    if not bands:
        failures.check(not shown["visible"] and shown["bands"] == [], f"{what}: a resistor is still drawn: {shown}")
        return
    failures.check(shown["visible"] and shown["bands"] == bands and shown["fills"] == [colours[b] for b in bands]
                   and all(b in shown["label"] for b in bands), f"{what}: the resistor picture is {shown}")
    # Outlined in a light colour, so that a black band reads as a band, not a gap.
    failures.check(all(stroke not in ("none", "rgb(0, 0, 0)") for stroke in shown["strokes"]),
                   f"{what}: the bands are not outlined: {shown['strokes']}")


def leave_warned(page):
    """Whether leaving the page now asks first."""
    return page.js("const e = new Event('beforeunload', {cancelable: true}); dispatchEvent(e); return e.defaultPrevented")


def check_start_again(page, failures):
    """After the end of a run the page offers a new one, started by a key or the button."""
    offered = page.js("return document.getElementById('again').classList.contains('shown')")
    failures.check(offered, "end: the page does not offer to start again")
    notice = "(press any key to continue)"
    page.send(text(" "))
    failures.check(shows(settled(page.rows, notice), notice), "end: a key did not start the program again")
    for item in (text(" "), text("x")):
        page.send(item)
    check_run_ended(page, "end: the second run", END_STATUS["end"], failures)
    page.driver.find_element("css selector", "#again button").click()
    failures.check(shows(settled(page.rows, notice), notice), "end: the button did not start the program again")


# The sessions that end the run, and the status each run ends with.
END_STATUS = {"end": 0, "run-time error": 1, "break": 0}


def check_run_ended(page, what, expected, failures):
    ended = page.wait_until(lambda: page.js("return quorbelPage.stats.running") is False)
    status = page.js("return quorbelPage.stats.status")
    failures.check(ended and status == expected,
                   f"{what}: the run did not end with status {expected} (still running: {not ended}, status {status})")


# Overwrite shows an underline, insert a block.
CURSOR_SHAPES = {"antenna prompt": "underline", "insert mode": "block", "labels shown": "underline"}


def same_cursor(page, terminal):
    """Visible alike, and where it is visible, in the same place."""
    if page["visible"] != terminal["visible"]:
        return False
    return not terminal["visible"] or (page["column"], page["row"]) == (terminal["column"], terminal["row"])


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


# The same xterm.js page without the program: its first screen is a fixed text.
BARE_PAGE = b"""<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>xterm.js alone</title>
<link rel="icon" href="icon.svg" type="image/svg+xml"><link rel="stylesheet" href="xterm.css"></head>
<body style="margin: 0; background: #000"><div id="console"></div>
<script type="module">
  const { Terminal } = await import('./xterm.js');
  const term = new Terminal({ cols: 80, rows: 25, scrollback: 0, fontSize: 16,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, monospace' });
  let written = false;
  const done = term.onRender(() => {
    if (!written) return;
    window.bareFirstScreenMs = performance.now();
    done.dispose();
  });
  term.open(document.getElementById('console'));
  term.write('\\x1b[2J' + Array.from({ length: 20 }, (_, row) => `row ${row} of a first screen`).join('\\r\\n'),
             () => { written = true; });
</script></body></html>
"""
# The medians of the two pages, some 40 to 100 ms each, move by a tenth or more on a
# shared machine (one set of five gives 0.97 to 1.28 x): a missed goal is measured again,
# up to twice, and the best set of five counts.
FIRST_SCREEN_RATIO_GOAL = 1.15


def measure_first_screen(page, site):
    """The first complete screen from the start of the load, five times, each beside a
    load of the same xterm.js page without the program."""
    site.server.extra_files["/bare.html"] = ("text/html; charset=utf-8", BARE_PAGE)
    times, bare = [], []
    try:
        for _ in range(5):
            page.load()
            times.append(page.js("return quorbelPage.stats.firstScreenMs"))
            page.driver.get(site.url + "bare.html")
            page.wait_until(lambda: page.js("return window.bareFirstScreenMs ?? null") is not None)
            bare.append(page.js("return window.bareFirstScreenMs"))
    finally:
        del site.server.extra_files["/bare.html"]
    return {"worst": max(times), "median": statistics.median(times), "bare": statistics.median(bare)}


def first_screen_figure(page, site):
    """Up to three sets of five: the best counts."""
    figures = []
    for _ in range(3):
        figures.append(measure_first_screen(page, site))
        if figures[-1]["median"] / figures[-1]["bare"] <= FIRST_SCREEN_RATIO_GOAL:
            break
    best = min(figures, key=lambda figure: figure["median"] / figure["bare"])
    best["sets"] = len(figures)
    return best


def type_measured(page, items, gaps):
    """Types each key `gap` seconds after the one before (or once the one before is
    measured, if that takes longer), and returns the key-to-paint times."""
    page.js("quorbelPage.stats.latencies.length = 0; quorbelPage.stats.keyAt = null;")
    sent = time.monotonic()
    for samples, (item, gap) in enumerate(zip(items, gaps), 1):
        time.sleep(max(0.0, sent + gap - time.monotonic()))
        sent = time.monotonic()
        page.send(item)
        page.wait_until(lambda: len(page.js("return quorbelPage.stats.latencies")) >= samples, 2)
    return page.js("return quorbelPage.stats.latencies")


def measure_latency(page):
    """Keys that each change the screen, typed one at a time: at a typist's pace (the
    goal), after pauses while the cursor blinks, and as fast as they can be measured."""
    page.load()
    for item in (text(" "), text("1")):
        page.send(item)
    settled(page.rows, "ENTER THE FREQUENCY?")
    chance = random.Random(7150)
    keys = [text(str(n % 10)) for n in range(100)] + [key("BSpace")] * 100
    # 60 to 250 ms from one key to the next: 200 to 50 words a minute.
    typed = type_measured(page, keys, [chance.uniform(0.06, 0.25) for _ in keys])
    paused = type_measured(page, keys[:20] + keys[-20:], [chance.uniform(0.6, 1.2) for _ in range(40)])
    burst = type_measured(page, keys, [0.0] * len(keys))
    return {"typed": typed, "paused": paused, "burst": burst}


def renderer_cpu_percent(page, seconds):
    """CPU of the busiest renderer while nothing happens: the page's own process."""
    ticks = os.sysconf("SC_CLK_TCK")

    def cpu_seconds():
        used = {}
        for pid in page.renderer_pids():
            try:
                with open(f"/proc/{pid}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                used[pid] = (int(fields[11]) + int(fields[12])) / ticks
            except (OSError, ValueError, IndexError):
                pass
        return used

    time.sleep(2)  # what the load itself set going is over
    before, start = cpu_seconds(), time.monotonic()
    time.sleep(seconds)
    after, spent = cpu_seconds(), time.monotonic() - start
    return max((100.0 * (after[pid] - before[pid]) / spent for pid in after if pid in before), default=0.0)


def measure_idle_cpu(page, seconds=10, prompt_seconds=20):
    """The page waiting at the main menu and at an entry prompt, where the cursor shows,
    and for scale an empty page with a text field."""
    page.load()
    page.send(text(" "))
    settled(page.rows, "X - FINISHED USING")
    menu = renderer_cpu_percent(page, seconds)
    page.send(text("1"))
    settled(page.rows, "ENTER THE FREQUENCY?")
    prompt = renderer_cpu_percent(page, prompt_seconds)
    page.driver.get("data:text/html,<textarea autofocus></textarea>")
    return menu, prompt, renderer_cpu_percent(page, seconds)


def site_size(root):
    total = packed = 0
    for name in sorted(os.listdir(root)):
        with open(os.path.join(root, name), "rb") as data:
            content = data.read()
        total += len(content)
        packed += len(gzip.compress(content, 9))
    return total, packed


class FrequencyEntry:
    """The page at the antenna's frequency entry, where each bad input is tried."""

    def __init__(self, page, failures):
        self.page = page
        self.failures = failures
        self.entry_paste_seconds = {}

    def open(self):
        self.page.load()
        for item in (text(" "), text("1")):
            self.page.send(item)
        settled(self.page.rows, "ENTER THE FREQUENCY?")

    def answers_again(self, what):
        for item in (key("C-u"), text("7.15"), key("Enter")):
            self.page.send(item)
        rows = settled(self.page.rows, "M - MAIN MENU")
        self.failures.check(rows[6].endswith("139.02"), f"{what}: the page no longer answers:\n{show(rows)}")


def held_key(at):
    """A key repeating far faster than anyone types."""
    at.open()
    at.page.send(text("7" * 600))
    rows = settled(at.page.rows, "ENTER THE FREQUENCY? 7")
    typed = "".join(rows[1:8]).count("7")
    at.failures.check(200 <= typed <= 256, f"held key: {typed} characters in the line")
    at.answers_again("held key")


# The line editor keeps 255 characters and takes the keys that arrive together in
# groups of 16, refusing with a beep each group that does not fit whole.
LINE_LIMIT = 255
GROUP = 16
PASTE_BYTES = 10 * 1024 * 1024
PASTE_STALL = 5.0  # seconds without a byte taken that end the wait for the rest of a paste


def entry(rows):
    """The frequency entry as the screen shows it, wrapped over as many rows as it takes."""
    prompt = "ENTER THE FREQUENCY? "
    start = next((index for index, row in enumerate(rows) if row.startswith(prompt)), None)
    return None if start is None else "".join(rows[start:])[len(prompt):]


def heap_bytes(page):
    """The page's JavaScript heap once its garbage is collected."""
    page.driver.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
    return page.driver.execute_cdp_cmd("Runtime.getHeapUsage", {})["usedSize"]


# Runs that warm the page up (its code compiled, xterm.js's caches filled) before the
# count, the runs counted, and what each may leave behind: the heap figure also holds
# what the test's own scripts leave, a few hundred bytes a run.
MEMORY_WARM_RUNS = 20
MEMORY_RUNS = 100
MEMORY_GOAL_BYTES_PER_RUN = 4000

# Waits in the page, not by polling from here: each script run from the test leaves a
# little in the page's heap, and a poll runs many.
SCREEN_SHOWN = """
const [want, done] = [arguments[0], arguments[arguments.length - 1]];
const check = () => {
  const stats = quorbelPage.stats;
  const shown = want === null ? !stats.running : stats.running && quorbelPage.rows().some(row => row.includes(want));
  if (shown) done(true);
  else setTimeout(check, 10);
};
check();
"""


def detached_nodes(page):
    """The page's elements out of its document yet kept, once its garbage is collected."""
    page.cdp("HeapProfiler.collectGarbage")
    page.cdp("DOM.enable")
    return [node["treeNode"]["nodeName"] for node in page.cdp("DOM.getDetachedDomNodes")["detachedNodes"]]


def run_to_end_and_again(page):
    """The notice, the main menu, X, and a key for a new run, each key as the browser's
    own input and each screen waited for."""
    for typed, shown in ((" ", "X - FINISHED USING"), ("X", None), (" ", "QUORBEL")):
        page.cdp("Input.dispatchKeyEvent", {"type": "keyDown", "key": typed, "text": typed})
        page.cdp("Input.dispatchKeyEvent", {"type": "keyUp", "key": typed})
        page.driver.execute_async_script(SCREEN_SHOWN, shown)


def memory_over_runs(page, failures):
    """Whole runs, each ended with X and started again: the heap and the detached
    elements after them against before."""
    page.load()
    for _ in range(MEMORY_WARM_RUNS):
        run_to_end_and_again(page)
    heap_before, nodes_before = heap_bytes(page), detached_nodes(page)
    # Two halves: what a run keeps grows the heap in both, while a cache that the
    # browser or xterm.js fills or empties once (half a megabyte either way, now and
    # then) moves only one of them.
    grown = []
    for _ in range(2):
        for _ in range(MEMORY_RUNS // 2):
            run_to_end_and_again(page)
        heap_after = heap_bytes(page)
        grown.append(heap_after - heap_before)
        heap_before = heap_after
    per_run = min(grown) / (MEMORY_RUNS // 2)
    nodes_after = detached_nodes(page)
    failures.check(len(nodes_after) <= len(nodes_before),
                   f"{MEMORY_RUNS} runs: {len(nodes_before)} detached elements before, {len(nodes_after)} after"
                   f" ({', '.join(sorted(set(nodes_after)))})")
    failures.check(per_run < MEMORY_GOAL_BYTES_PER_RUN, f"{MEMORY_RUNS} runs: the heap grew by {per_run:.0f} bytes a run")
    return {"per_run": per_run, "nodes_before": len(nodes_before), "nodes_after": len(nodes_after)}


def paste(page, length):
    """A paste of `length` ones through the page's own paste handling."""
    page.js("""
      const data = new DataTransfer();
      data.setData('text/plain', '1'.repeat(arguments[0]));
      document.querySelector('.xterm-helper-textarea')
        .dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    """, length)


def follow_paste(page, total):
    """Waits until the program has taken `total` bytes, or takes no more; returns the
    entry as shown in the first half of the paste, the page's largest heap meanwhile and
    the seconds it took."""
    started = moved = time.monotonic()
    shown, peak, taken = None, 0, 0
    while taken < total and time.monotonic() - moved < PASTE_STALL:
        now_taken = page.js("return quorbelPage.stats.taken")
        if now_taken != taken:
            taken, moved = now_taken, time.monotonic()
        # Far from the end of the paste: the keys typed after it cannot have acted yet.
        if taken < PASTE_BYTES // 2:
            shown = entry(page.rows())
        peak = max(peak, page.driver.execute_cdp_cmd("Runtime.getHeapUsage", {})["usedSize"])
        time.sleep(0.25)
    return shown, peak, time.monotonic() - started


def enter_at_once(page, failures):
    """Enter on the frequency 7.15 shows its answer within a few frames; returns how
    many milliseconds it took."""
    page.js("quorbelPage.stats.latencies.length = 0; quorbelPage.stats.keyAt = null;")
    page.send(key("Enter"))
    answered = settled(page.rows, "M - MAIN MENU")
    latency = page.js("return quorbelPage.stats.latencies[0] ?? -1")
    failures.check(answered[6].endswith("139.02") and 0 <= latency < 100,
                   f"10 MB paste: Enter after it took {latency} ms:\n{show(answered)}")
    return latency


def paste_10mb(at):
    """A paste of 10 MB with keys typed after it: all of it reaches the program in
    order, the keys after it, and neither the page nor the program keeps more than the
    paste itself."""
    page, failures = at.page, at.failures
    at.open()
    page.js("Object.assign(quorbelPage.stats, {taken: 0, bells: 0, tones: 0, flashes: 0});")
    heap_before, program_heap = heap_bytes(page), page.js("return quorbelPage.heapBytes()")
    typed_after = "7.15"
    paste(page, PASTE_BYTES)
    for item in (key("C-u"), text(typed_after)):
        page.send(item)
    total = PASTE_BYTES + 1 + len(typed_after)
    shown, peak, seconds = follow_paste(page, total)
    rows = settled(page.rows, f"ENTER THE FREQUENCY? {typed_after}")
    taken, bells, tones, flashes, audio = page.js(
        "const s = quorbelPage.stats; return [s.taken, s.bells, s.tones, s.flashes, s.audioState]")
    kept = LINE_LIMIT // GROUP * GROUP
    grown, left = peak - heap_before, heap_bytes(page) - heap_before
    program_heap_after = page.js("return quorbelPage.heapBytes()")

    failures.check(taken == total, f"10 MB paste: the program took {taken} of {total} bytes")
    failures.check(shown == "1" * kept, f"10 MB paste: the entry showed {shown!r}, not {kept} characters")
    failures.check(bells == (PASTE_BYTES - kept) // GROUP, f"10 MB paste: {bells} beeps for the refused groups")
    # One tone and one flash per 100 ms at most, and the tone heard: its audio running.
    most = int(seconds * 10) + 2
    failures.check(0 < tones <= most and 0 < flashes <= most and audio == "running",
                   f"10 MB paste: {tones} tones and {flashes} flashes for {bells} beeps in {seconds:.0f} s (audio {audio})")
    failures.check(entry(rows) == typed_after, f"10 MB paste: the keys typed after it did not act last:\n{show(rows)}")
    # A copy of the paste byte by byte in a JavaScript array would take four times its size.
    failures.check(grown < 2 * PASTE_BYTES, f"10 MB paste: the page's heap grew by {grown} bytes")
    failures.check(left < PASTE_BYTES // 10, f"10 MB paste: the page kept {left} bytes after it")
    failures.check(program_heap_after == program_heap,
                   f"10 MB paste: the program's heap went from {program_heap} to {program_heap_after} bytes")

    latency = enter_at_once(page, failures)
    print(f"  10 MB paste: {taken} bytes taken in {seconds:.1f} s, the entry {len(shown or '')} characters,"
          f" {bells} beeps ({tones} tones, {flashes} flashes, audio {audio}); page heap +{grown / 1e6:.1f} MB at most, +{left / 1e6:.2f} MB after;"
          f" program heap {program_heap} -> {program_heap_after} bytes; Enter after it: {latency:.1f} ms")


def reload_in_entry(at):
    """A reload in the middle of an entry starts a new run."""
    at.open()
    at.page.send(text("7.1"))
    settled(at.page.rows, "ENTER THE FREQUENCY? 7.1")
    at.page.load()
    rows = settled(at.page.rows, "(press any key to continue)")
    at.failures.check(shows(rows, "(press any key to continue)"), "reload: no notice after it")


def hidden_tab(at):
    """The tab hidden behind another and shown again."""
    page = at.page
    at.open()
    page.js("window.visibilityLog = []; document.addEventListener('visibilitychange', "
            "() => visibilityLog.push(document.visibilityState));")
    first = page.driver.current_window_handle
    page.driver.switch_to.new_window("tab")
    time.sleep(0.5)
    page.driver.close()
    page.driver.switch_to.window(first)
    page.js("document.querySelector('.xterm-helper-textarea').focus()")
    print(f"  tab hidden and shown: visibility went {page.js('return window.visibilityLog')}")
    at.answers_again("tab hidden and shown")


def small_window(at):
    """A window too small for the console at its usual font."""
    page = at.page
    at.open()
    page.driver.set_window_size(480, 320)
    time.sleep(0.5)
    fits = page.js("""
      const box = document.querySelector('.xterm-screen').getBoundingClientRect();
      // The body is what scrolls.
      const page = document.body;
      return (box.right <= innerWidth && box.bottom <= innerHeight) ||
             (page.scrollWidth >= box.right + page.scrollLeft && page.scrollHeight >= box.bottom + page.scrollTop);
    """)
    font = page.js("return quorbelPage.fontSize()")
    at.failures.check(fits, "small window: the console is cut")
    at.failures.check(font < 16, f"small window: the font stayed at {font}")
    print(f"  small window 480 x 320: font {font} px, whole console reachable: {fits}")
    at.answers_again("small window")
    page.driver.set_window_size(1024, 768)


def bad_input(page, failures):
    at = FrequencyEntry(page, failures)
    for case in (held_key, paste_10mb, paste_entries, real_paste_entries, reload_in_entry, hidden_tab, small_window, focus, full_screen):
        case(at)


# ---- The page on every device, and where it cannot start.

# Phones upright and on their side, a laptop, a large screen; the phones are touch screens.
VIEWPORTS = [(360, 740, True), (390, 844, True), (412, 915, True), (844, 390, True),
             (1280, 800, False), (1920, 1080, False)]


def console_box(page):
    return page.js("""
      const box = document.querySelector('.xterm-screen').getBoundingClientRect();
      const view = visualViewport;
      return {left: box.left, top: box.top, right: box.right, bottom: box.bottom,
              width: view.width, height: view.height, cols: quorbelPage.size()[0], rows: quorbelPage.size()[1],
              bar: getComputedStyle(document.getElementById('keybar')).visibility === 'visible'};
    """)


def png_rows(data, count):
    """The first `count` rows of a PNG's pixels as (red, green, blue) tuples; 8-bit RGB or
    RGBA only, as Chromium's screenshots are."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour = header[:4]
    assert depth == 8 and colour in (2, 6), header
    size = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * size
    rows, previous = [], bytearray(stride)
    for y in range(min(count, height)):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - size] if x >= size else 0
            up, corner = previous[x], previous[x - size] if x >= size else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0), (abs(guess - up), 1), (abs(guess - corner), 2))[1]
                line[x] = (line[x] + (left, up, corner)[near]) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, size)])
        previous = line
    return rows


def underscore_shown(page):
    """Whether the rule of underscores under the antenna screen's title has lit pixels."""
    screen = page.driver.find_element("css selector", ".xterm-screen")
    shot = screen.screenshot_as_png
    height = struct.unpack(">I", shot[20:24])[0]
    rows = png_rows(shot, (2 * height) // ROWS + 1)
    top, bottom = height // ROWS, (2 * height) // ROWS
    width = len(rows[0])
    lit = sum(1 for row in rows[top:bottom + 1] for pixel in row[width * 21 // 80:width * 49 // 80]
              if max(pixel) > 40)
    return lit >= 10


def title_rule_at_every_size(page, failures):
    """The underscore rule under a title shows at every font size the page may take."""
    page.driver.set_window_size(2100, 1400)  # room for the largest
    page.load()
    for item in (text(" "), text("1")):
        page.send(item)
    settled(page.rows, "ENTER THE FREQUENCY?")
    missing = []
    for size in page.js("return quorbelPage.fontSizes"):
        page.js("quorbelPage.setFontSize(arguments[0])", size)
        time.sleep(0.1)
        if not underscore_shown(page):
            missing.append(size)
    page.driver.set_window_size(1024, 768)
    failures.check(not missing, f"the title's underscore rule vanishes at {missing} px")
    print(f"  title rule shown at every font size the page takes: {not missing}")


def viewports(page, failures):
    """All 80 columns and 25 rows inside the visible part of the page, centred, as large
    as fits; the key bar on touch screens."""
    shown = []
    for width, height, touch in VIEWPORTS:
        page.emulate(width, height, touch)
        page.load()
        what = f"{width} x {height}{' touch' if touch else ''}"
        before = console_box(page)
        failures.check(before["bar"], f"{what}: no key bar before a key was typed")
        page.send(text(" "))
        settled(page.rows, "X - FINISHED USING")
        box, font = console_box(page), page.js("return quorbelPage.fontSize()")
        failures.check(abs(before["top"] - box["top"]) < 0.5 and abs(before["bottom"] - box["bottom"]) < 0.5,
                       f"{what}: the console moved or changed size at the first key: {before} against {box}")
        inside = box["left"] >= 0 and box["top"] >= 0 and box["right"] <= box["width"] and box["bottom"] <= box["height"]
        failures.check(inside and (box["cols"], box["rows"]) == (80, ROWS),
                       f"{what}: the console ({box['cols']} x {box['rows']}) is not inside the viewport: {box}")
        failures.check(box["bar"] == touch, f"{what}: after a key the key bar is {'missing' if touch else 'shown'}")
        # Centred; a phone on its side has the bars beside it.
        centre = (box["left"] + box["right"]) / 2
        failures.check((touch and width > height) or abs(centre - box["width"] / 2) < 4, f"{what}: the console is not centred: {box}")
        # As large as fits: on a large window the console fills its width or its height.
        used = max((box["right"] - box["left"]) / box["width"], (box["bottom"] - box["top"]) / box["height"])
        failures.check(touch or used > 0.75, f"{what}: the console uses only {used:.0%} of the viewport at {font} px")
        shown.append(f"{width}x{height}: {font} px")
    page.stop_emulating()
    print(f"  viewports, font sizes: {', '.join(shown)}")


# Windows shorter than the page: a split screen, a phone whose keyboard is open.
SHORT_VIEWPORTS = [(390, 450), (360, 400)]


def reachable(page):
    """Whether every part of the page can be scrolled to: nothing above its top or left of
    its left. The body is what scrolls."""
    return page.js("""
      const body = document.body;
      return Array.from(body.children).every(element => {
        const box = element.getBoundingClientRect();
        return box.height === 0 || (box.top + body.scrollTop >= 0 && box.left + body.scrollLeft >= 0);
      });""")


def check_rows_visible(page, what, failures):
    box, font = console_box(page), page.js("return quorbelPage.fontSize()")
    inside = box["top"] >= 0 and box["bottom"] <= box["height"] and box["left"] >= 0 and box["right"] <= box["width"]
    failures.check(inside, f"{what}: not all 25 rows are inside the visible viewport: {box}")
    failures.check(reachable(page), f"{what}: part of the page lies where it cannot be scrolled to")
    return f"{what}: font {font} px, rows {box['top']:.0f} to {box['bottom']:.0f} of {box['height']:.0f}"


def short_windows(page, failures):
    """On a touch screen shorter than the page all 25 rows stay in view, also when the
    window's height shrinks as the on-screen keyboard opens."""
    shown = []
    for width, height in SHORT_VIEWPORTS:
        page.emulate(width, height, True)
        page.load()
        page.send(text(" "))
        settled(page.rows, "X - FINISHED USING")
        shown.append(check_rows_visible(page, f"{width} x {height} touch", failures))
        menu = console_box(page)
        page.send(text("1"))
        settled(page.rows, "ENTER THE FREQUENCY?")
        shown.append(check_rows_visible(page, f"{width} x {height} touch at a prompt", failures))
        prompt = console_box(page)
        failures.check(abs(menu["top"] - prompt["top"]) < 0.5 and abs(menu["bottom"] - prompt["bottom"]) < 0.5,
                       f"{width} x {height}: the console moves between the menu and an entry: {menu} against {prompt}")
    page.emulate(390, 844, True)
    page.load()
    page.send(text(" "))
    settled(page.rows, "X - FINISHED USING")
    page.emulate(390, 450, True)
    time.sleep(0.5)
    shown.append(check_rows_visible(page, "390 x 844 shrunk to 450 by the keyboard", failures))
    page.stop_emulating()
    print(f"  short windows: {'; '.join(shown)}")


def key_bar(page, program, failures):
    """At 390 x 844 on a touch screen the key bar's keys give the terminal's screens;
    what a phone's keyboard composes arrives once."""
    page.emulate(390, 844, True)
    tmux = Tmux(program)
    try:
        page.load()
        steps = [
            ("notice taken by the bar", [bar("1")], "X - FINISHED USING"),
            ("antenna from the bar", [bar("1")], "ENTER THE FREQUENCY?"),
            ("typed", [text("7.15")], "ENTER THE FREQUENCY? 7.15"),
            ("bar left, left, del", [bar("Left"), bar("Left"), bar("Del")], "ENTER THE FREQUENCY? 7.5"),
            ("bar home, ins", [bar("Home"), bar("Ins"), text("1")], "ENTER THE FREQUENCY? 17.5"),
            ("bar end, tab", [bar("End"), bar("Tab")], "ENTER THE FREQUENCY? 17.5"),
            ("bar right", [bar("Right")], "ENTER THE FREQUENCY? 17.5"),
            ("bar ctrl-t", [bar("Ctrl-T")], "ENTER THE FREQUENCY? 17.5"),
            ("bar esc", [bar("Esc")], "ENTER THE FREQUENCY?"),
            ("bar ctrl-t again", [bar("Ctrl-T")], "ENTER THE FREQUENCY?"),
            ("bar enter", [text("7.15"), bar("Enter")], "M - MAIN MENU"),
            ("bar menu key", [bar("N")], "ENTER THE FREQUENCY?"),
            ("bar ctrl-c", [text("1.5"), bar("Ctrl-C")], "Hit any key to return to system"),
        ]
        for step in steps:
            compare_step(page, tmux, "key bar", step, failures)
    finally:
        tmux.close()
    # Fingers' size, and the key that ends the run far from the one that shows the labels.
    boxes = page.js("""
      return Array.from(document.querySelectorAll('#keybar button, #digits button'), button => {
        const box = button.getBoundingClientRect();
        return {label: button.textContent, x: box.x + box.width / 2, y: box.y + box.height / 2, height: box.height};
      });""")
    low = [box["label"] for box in boxes if box["height"] < 44]
    failures.check(not low, f"key bar: buttons less than 44 px tall: {low}")
    ctrl_t, ctrl_c = (next(box for box in boxes if box["label"] == label) for label in ("Ctrl-T", "Ctrl-C"))
    apart = ((ctrl_t["x"] - ctrl_c["x"]) ** 2 + (ctrl_t["y"] - ctrl_c["y"]) ** 2) ** 0.5
    failures.check(apart >= 2 * 44, f"key bar: Ctrl-C is {apart:.0f} px from Ctrl-T")
    # A phone's keyboard composes a word, then commits it: each character once.
    page.load()
    for item in (text(" "), text("1")):
        page.send(item)
    settled(page.rows, "ENTER THE FREQUENCY?")
    # A keyboard that sends Backspace as key 229 and asks the empty field to erase.
    page.send(text("7.15"))
    settled(page.rows, "ENTER THE FREQUENCY? 7.15")
    # The field empty, as after an Enter or a paste: nothing there for the key to erase.
    page.js("document.querySelector('.xterm-helper-textarea').value = ''")
    field = hidden_field_length(page)
    soft = {"key": "Unidentified", "windowsVirtualKeyCode": 229, "nativeVirtualKeyCode": 229}
    page.cdp("Input.dispatchKeyEvent", {"type": "rawKeyDown", "commands": ["deleteBackward"], **soft})
    page.cdp("Input.dispatchKeyEvent", {"type": "keyUp", **soft})
    rows = settled(page.rows, "ENTER THE FREQUENCY? 7.1")
    failures.check(field == 0 and entry(rows) == "7.1",
                   f"Backspace as key 229: the entry is {entry(rows)!r}, not '7.1' (the field held {field})")
    page.send(key("Escape"))
    settled(page.rows, "ENTER THE FREQUENCY?")
    page.cdp("Input.imeSetComposition", {"text": "7.1", "selectionStart": 3, "selectionEnd": 3})
    page.cdp("Input.insertText", {"text": "7.15"})
    rows = settled(page.rows, "ENTER THE FREQUENCY? 7.15")
    failures.check(entry(rows) == "7.15", f"composition: the entry is {entry(rows)!r}, not '7.15'")
    page.stop_emulating()


# A file that comes late, and what stands on the page while keys are typed: the console
# waiting for the program, or the page waiting for the console.
SLOW_FILES = [("/quorbel.wasm", "return window.quorbelPage?.terminalOpen() ?? false"),
              ("/xterm.js", "return window.quorbelPage !== undefined && !quorbelPage.terminalOpen()")]


def keys_during_load(site, program, failures):
    """Keys typed while the program or xterm.js still loads act, in order, once it runs,
    as keys typed before the terminal build starts do."""
    for slow, ready in SLOW_FILES:
        page = Page(site.url)
        tmux = None
        site.server.delays = {slow: 2.0}
        what = f"keys while {slow[1:]} loads"
        try:
            page.driver.get(site.url)
            page.wait_until(lambda: page.js(ready))
            keys = [text(" "), text("1"), text("7.15"), key("Enter")]
            tmux = Tmux(program)
            for item in keys:
                tmux.send(item)
                page.send(item)
            loading = page.js("return !(window.quorbelPage?.stats.loaded ?? false)")
            terminal, shown = settled_all([tmux.rows, page.rows], "M - MAIN MENU")
            failures.check(loading, f"{what}: the program had loaded before they were typed")
            if not failures.check(shown == terminal and shows(shown, "139.02"), f"{what}: lost or out of order"):
                print("terminal:\n" + show(terminal) + "\npage:\n" + show(shown))
        finally:
            site.server.delays = {}
            if tmux:
                tmux.close()
            page.close()


def kept_first_screen(site, failures):
    """A load shows the first screen that the last one kept, before the program runs; the
    program's own first screen draws over it, and replaces one that differs (a new
    version) and is kept instead."""
    page = Page(site.url)
    try:
        page.load()
        first_kept = page.js("return quorbelPage.stats.firstScreenKept")
        kept = page.js("return localStorage.getItem('quorbel.firstScreen')")
        notice = page.rows()
        failures.check(not first_kept, "a first load showed a kept first screen")
        failures.check(kept is not None and "QUORBEL" in kept, "the first screen was not kept")
        page.load()
        failures.check(page.js("return quorbelPage.stats.firstScreenKept"), "a second load waited for the program")
        failures.check(page.rows() == notice, "the kept first screen and the program's differ")
        page.js("localStorage.setItem('quorbel.firstScreen', '\\x1b[2J\\x1b[HAN OLD VERSION')")
        page.load()
        settled(page.rows, "QUORBEL")
        failures.check(page.rows() == notice, "an old kept first screen stayed on the console")
        failures.check(page.wait_until(lambda: page.js("return localStorage.getItem('quorbel.firstScreen')") == kept),
                       "an old kept first screen was not replaced")
    finally:
        page.close()


def cannot_start(site, site_root, failures):
    """Opened from a file, without WebAssembly, under a policy that forbids it: a message
    that says why and what to do, never a black page."""
    def status(page):
        page.wait_until(lambda: "Loading" not in page.js("return document.getElementById('status').textContent"), 5)
        return page.js("return document.getElementById('status').textContent")

    page = Page(site.url)
    try:
        page.driver.get("file://" + os.path.abspath(os.path.join(site_root, "index.html")))
        said = status(page)
        failures.check("python3 -m http.server" in said, f"from a file: the page says {said!r}")
        print(f"  opened from a file: {said!r}")
        # A browser without WebAssembly, or with it turned off.
        page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": "delete globalThis.WebAssembly;"})
        page.driver.get(site.url)
        said = status(page)
        failures.check("no WebAssembly" in said, f"without WebAssembly: the page says {said!r}")
        print(f"  without WebAssembly: {said!r}")
        # Its controls do no harm: no console to show full screen, nothing thrown.
        page.take_log()
        page.driver.find_element("id", "fullscreen").click()
        time.sleep(0.3)
        thrown = [entry["message"] for entry in page.take_log() if entry["level"] == "SEVERE"]
        full = page.js("return document.fullscreenElement !== null")
        failures.check(not thrown and not full, f"without WebAssembly: Full screen threw {thrown} (full screen: {full})")
    finally:
        page.close()
    site.server.extra_headers = {"Content-Security-Policy": "script-src 'self'"}
    page = Page(site.url)
    try:
        page.driver.get(site.url)
        said = status(page)
        failures.check("Content-Security-Policy" in said, f"a policy without WebAssembly: the page says {said!r}")
        print(f"  a policy that forbids WebAssembly: {said!r}")
    finally:
        site.server.extra_headers = {}
        page.close()


# A site with a file gone or damaged, and what the page must say of it.
BROKEN_SITES = [
    ("page.js missing", {"/page.js"}, {}, "page.js"),
    ("page.js damaged", set(), {"/page.js": ("text/javascript", b"export const = ;\n")}, "page.js"),
    ("quorbel.wasm missing", {"/quorbel.wasm"}, {}, "quorbel.wasm"),
    ("xterm.js missing", {"/xterm.js"}, {}, "xterm.js"),
]


def broken_site(site, failures):
    """A file of the site missing or damaged: the page says which and what to do, never
    emscripten's advice to its builder, and never stays at its loading line."""
    page = Page(site.url)
    try:
        # Each case's files from the server, not from the one before.
        page.cdp("Network.enable")
        page.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
        for what, missing, replaced, named in BROKEN_SITES:
            site.server.missing, site.server.extra_files = missing, replaced
            page.driver.get(site.url + "?" + what.replace(" ", "-"))
            page.wait_until(lambda: "Loading" not in page.js("return document.getElementById('status').textContent"), 5)
            said = page.js("return document.getElementById('status').textContent")
            failures.check(named in said and "Reload" in said and "ASSERTIONS" not in said,
                           f"{what}: the page says {said!r}")
            print(f"  {what}: {said[:90]!r}...")
            page.take_log()  # the browser's own report of the missing file is expected here
    finally:
        site.server.missing, site.server.extra_files = set(), {}
        page.close()


def reader_mode(page, failures):
    """With ?reader=1 the rows of the screen are in the accessibility tree."""
    def names():
        nodes = page.cdp("Accessibility.getFullAXTree")["nodes"]
        return [node.get("name", {}).get("value", "") for node in nodes]

    page.load("?reader=1")
    page.send(text(" "))
    settled(page.rows, "X - FINISHED USING")
    page.wait_until(lambda: any("1 - ANTENNA DESIGN MATH" in name for name in names()), 3)
    # A row each, beside the live region that announces what was written.
    found = [name.strip() for name in names() if len(name) <= 80
             and ("ANTENNA DESIGN MATH" in name or "FINISHED USING" in name)]
    failures.check(any("1 - ANTENNA DESIGN MATH" in name for name in found)
                   and any("X - FINISHED USING" in name for name in found),
                   f"reader mode: the menu's rows are not in the accessibility tree ({found})")
    switch = page.js("return document.getElementById('reader').checked")
    failures.check(switch, "reader mode: its switch is not on")
    print(f"  reader mode: the accessibility tree holds {found[:2]}")
    announcements(page, failures)


def reader_mode_console_late(site, failures):
    """With xterm.js slow to come, the program's first screen is written before there is a
    console; reader mode still announces it, once."""
    page = Page(site.url)
    site.server.delays = {"/xterm.js": 1.0}
    try:
        page.load("?reader=1")
        page.wait_until(lambda: live_region(page)[1] > 0, 3)
        time.sleep(0.2)
        said, count = live_region(page)
        failures.check(count == 1 and "(press any key to continue)" in said,
                       f"reader mode, xterm.js late: {count} announcements of the notice: {said!r}")
    finally:
        site.server.delays = {}
        page.close()


def live_region(page):
    return page.js("return [document.getElementById('announce').innerText, quorbelPage.stats.announcements]")


# A run in reader mode: after each key, what the live region must hold and must not
# (nothing from the screen before), and whether the key brings a new announcement.
ANNOUNCED = [
    ("the notice", None, "(press any key to continue)", ["QUORBEL", "(press any key to continue)"], []),
    ("the first key at the notice", text(" "), "X - FINISHED USING",
     ["1 - ANTENNA DESIGN MATH", "X - FINISHED USING"], ["press any key", "Shareware"]),
    ("the transmission line", text("2"), "ENTER THE FREQUENCY?",
     ["TRANSMISSION LINE MATH", "0 for MAIN MENU", "ENTER THE FREQUENCY?"], ["ANTENNA DESIGN MATH"]),
    ("its entry typed", text("14.2"), "ENTER THE FREQUENCY? 14.2", None, None),
    ("its table", key("Enter"), "M - MAIN MENU",
     ["DESIGN FREQ: 14.2", "1/4 WAVE, RG8: 11.55", "RG8 FOAM: 14", "1/2 WAVE, RG8: 23.1", "RG213: 23.1",
      "M - MAIN MENU"], ["RG811.55", "ENTER THE FREQUENCY", "TRANSMISSION LINE MATH"]),
    ("the next entry", text("n"), "ENTER THE FREQUENCY?", ["ENTER THE FREQUENCY?"], ["RG8", "M - MAIN MENU"]),
]


def announcements(page, failures):
    """With ?reader=1 the live region holds each new screen once it is complete, in reading
    order, its columns apart, and nothing of the screen before; a line being typed adds none."""
    page.load("?reader=1")
    xterm_live = page.js("return document.querySelector('.xterm .live-region')?.getAttribute('aria-live')")
    failures.check(xterm_live == "off", f"reader mode: xterm.js's own announcer is {xterm_live!r}, not off")
    heard = []
    for what, item, expected, held, not_held in ANNOUNCED:
        # The screen shown on loading counts from none.
        before = live_region(page) if item is not None else ["", 0]
        if item is not None:
            page.send(item)
        settled(page.rows, expected)
        page.wait_until(lambda: live_region(page)[1] > before[1] or held is None, 2)
        time.sleep(0.2)  # a second announcement, were there one, would come by now
        said, count = live_region(page)
        heard.append(said)
        if held is None:
            failures.check(count == before[1], f"reader mode: {what} was announced: {said!r}")
            continue
        failures.check(count == before[1] + 1, f"reader mode: {what}: {count - before[1]} announcements")
        missing = [part for part in held if part not in said]
        stale = [part for part in not_held if part in said]
        failures.check(not missing and not stale,
                       f"reader mode: after {what} the live region lacks {missing}, holds {stale}: {said!r}")
        # In reading order: each expected part after the one before.
        positions = [said.find(part) for part in held]
        failures.check(positions == sorted(positions), f"reader mode: {what} out of reading order: {said!r}")
    print(f"  reader mode: the live region after the first key: {heard[1][:60]!r}...;"
          f" after 14.2 Enter: {[line for line in heard[4].splitlines() if line][1:3]}")


def offline(page, failures):
    """After one visit, with the network cut, a reload starts the program and calculates."""
    page.load()
    ready = page.wait_until(lambda: page.js(
        "return navigator.serviceWorker.controller !== null"), 5) or page.load() or page.wait_until(
        lambda: page.js("return navigator.serviceWorker.controller !== null"), 5)
    failures.check(ready, "offline: no service worker controls the page")
    errors = page.cdp("Page.getInstallabilityErrors").get("installabilityErrors", [])
    failures.check(not errors, f"install: Chromium does not offer to install the page: {errors}")
    page.cdp("Network.enable")
    page.cdp("Network.emulateNetworkConditions",
             {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    try:
        page.load()
        rows = settled(page.rows, "(press any key to continue)")
        failures.check(shows(rows, "(press any key to continue)"), "offline: no notice after a reload")
        for item in (text(" "), text("1"), text("7.15"), key("Enter")):
            page.send(item)
        rows = settled(page.rows, "M - MAIN MENU")
        failures.check(rows[6].endswith("139.02"), f"offline: 7.15 MHz gives\n{show(rows)}")
        print(f"  offline after one visit: rows[6] {rows[6].strip()!r}; installability errors: {errors}")
    finally:
        page.cdp("Network.emulateNetworkConditions",
                 {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


def build_named(site_root, folder, name, age):
    """A copy of the site as another build, made `age` seconds ago: its page.js says its
    name, and its service worker keeps its own cache, as web/build names each build's."""
    shutil.copytree(site_root, folder)
    with open(os.path.join(folder, "page.js"), "a") as page_js:
        page_js.write(f"\nwindow.quorbelBuildName = '{name}';\n")
    worker = os.path.join(folder, "sw.js")
    with open(worker) as source:
        code = source.read()
    with open(worker, "w") as target:
        target.write(code.replace("const kCache = 'quorbel-", f"const kCache = 'quorbel-{name}-", 1))
    # Its files' times as a host would give them, which answers requests for changes by.
    made = time.time() - age
    for file in os.listdir(folder):
        os.utime(os.path.join(folder, file), (made, made))


def update(site, site_root, failures):
    """A new build served with the max-age static hosts commonly send: the second load
    after it runs the new page.js, and the page that ran the old one says so."""
    folder = tempfile.mkdtemp(prefix="quorbel-web-builds-")
    old, new = os.path.join(folder, "old"), os.path.join(folder, "new")
    build_named(site_root, old, "old", 3600)
    build_named(site_root, new, "new", 0)
    site.server.root = old
    site.server.extra_headers = {"Cache-Control": "max-age=600"}
    page = Page(site.url)
    try:
        controlled = "return navigator.serviceWorker.controller !== null"
        page.load()
        page.wait_until(lambda: page.js(controlled), 5) or page.load()
        first = page.js("return window.quorbelBuildName")
        site.server.root = new
        page.load()
        on_first = page.js("return window.quorbelBuildName")
        told = page.wait_until(lambda: page.js(
            "return getComputedStyle(document.getElementById('update')).display !== 'none'"), 10)
        page.load()
        on_second = page.js("return window.quorbelBuildName")
        page.send(text(" "))
        rows = settled(page.rows, "X - FINISHED USING")
        failures.check(first == "old" and on_second == "new",
                       f"update: the loads ran the builds {first}, {on_first}, {on_second}")
        failures.check(on_first == "new" or told, "update: the page running the old build did not say a new one is ready")
        failures.check(shows(rows, "X - FINISHED USING"), f"update: the new build shows no menu:\n{show(rows)}")
        print(f"  update with Cache-Control max-age=600: the loads ran {first}, then {on_first}"
              f" (a new version offered: {told}), then {on_second}")
    finally:
        page.close()
        site.server.root = site_root
        site.server.extra_headers = {}
        shutil.rmtree(folder, ignore_errors=True)


def focus(at):
    """A click outside the console gives it the keys again; lost focus shows."""
    page = at.page
    at.open()
    page.js("document.querySelector('.xterm-helper-textarea').blur()")
    note = page.js("return getComputedStyle(document.getElementById('unfocused')).display !== 'none'")
    at.failures.check(note, "focus: lost focus does not show")
    # Near the page's top left corner, far from the console (offsets count from the centre).
    body = page.driver.find_element("tag name", "body")
    width, height = page.js("return [document.body.clientWidth, document.body.clientHeight]")
    ActionChains(page.driver).move_to_element_with_offset(body, 4 - width // 2, 4 - height // 2).click().perform()
    target = page.js("return document.elementFromPoint(4, 4)?.tagName")
    at.failures.check(target == "BODY", f"focus: the click fell on {target}, not beside the console")
    back = page.js("return document.activeElement?.classList.contains('xterm-helper-textarea') ?? false")
    at.failures.check(back, "focus: a click outside the console did not give it the keys")
    # Shift-Tab leaves the console for the page's buttons, taking nothing to the program;
    # Shift-Tab again comes back.
    focused = "return document.activeElement?.classList.contains('xterm-helper-textarea') ?? false"
    taken = page.js("return quorbelPage.stats.taken")
    shift_tab = ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
    shift_tab.perform()
    left = page.js("return document.activeElement?.matches('button, input') ?? false")
    at.failures.check(left and page.js("return quorbelPage.stats.taken") == taken,
                      f"focus: Shift-Tab left the focus on {page.js('return document.activeElement?.outerHTML.slice(0, 60)')}")
    ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
    at.failures.check(page.js(focused), "focus: Shift-Tab from the first button did not return to the console")
    # Each control gives the console its keys back.
    for control in ("silent", "reader"):
        page.driver.find_element("id", control).click()
        at.failures.check(page.js(focused), f"focus: after the {control} switch the keys go nowhere")
        page.driver.find_element("id", control).click()
    at.answers_again("focus")


def full_screen(at):
    """The button asks for full screen and for the keys the browser keeps. Headless
    Chromium has no screen to fill: the test sees what the page asks of the browser."""
    page = at.page
    at.open()
    lockable = page.js("return typeof navigator.keyboard?.lock === 'function'")
    page.js("""
      window.asked = [];
      document.documentElement.requestFullscreen = () => { asked.push('full screen'); return Promise.resolve(); };
      navigator.keyboard.lock = () => { asked.push('keyboard lock'); return Promise.resolve(); };
    """)
    page.driver.find_element("id", "fullscreen").click()
    page.wait_until(lambda: len(page.js("return asked")) == 2, 2)
    asked = page.js("return asked")
    at.failures.check(asked == ["full screen", "keyboard lock"], f"full screen: the button asked for {asked}")
    hint = page.js("return document.getElementById('fullscreen-hint').textContent")
    at.failures.check("Ctrl-T" in hint, f"full screen: no hint for Ctrl-T outside it: {hint!r}")
    # The hint's own Ctrl-T shows the key labels, as the key does.
    at.page.send(text("7.1"))
    page.driver.find_element("css selector", "#fullscreen-hint button").click()
    rows = settled(page.rows, "ENTER THE FREQUENCY? 7.1")
    at.failures.check(rows[24].strip() != "", f"full screen: the hint's Ctrl-T showed no labels:\n{show(rows)}")
    page.driver.find_element("css selector", "#fullscreen-hint button").click()
    rows = settled(page.rows, "ENTER THE FREQUENCY? 7.1")
    at.failures.check(rows[24].strip() == "", f"full screen: the hint's Ctrl-T did not hide the labels:\n{show(rows)}")
    print(f"  full screen: the button asks for {asked} (keyboard lock offered by this browser: {lockable})")
    at.answers_again("full screen")


def paste_text(page, data):
    page.js("""
      const data = new DataTransfer();
      data.setData('text/plain', arguments[0]);
      document.querySelector('.xterm-helper-textarea')
        .dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    """, data)


# Whole entries, each a result screen and the prompt again, ending on an entry of its own.
ENTRY_PASTE_BYTES = 1_200_000
ENTRY_PASTE_GOAL = 300.0  # seconds to answer all of it
ENTRY_PASTE_STALL = 10.0  # seconds without a byte taken that end the wait


def follow_taken(page, total, stall):
    """Waits until the program has taken `total` bytes, or takes no more."""
    taken, moved = 0, time.monotonic()
    while taken < total and time.monotonic() - moved < stall:
        now_taken = page.js("return quorbelPage.stats.taken")
        if now_taken != taken:
            taken, moved = now_taken, time.monotonic()
        time.sleep(0.5)
TIMER_LATE_GOAL_MS = 50
NEXT_KEY_GOAL_MS = 16
REAL_PASTE_RATIO_GOAL = 1.5
TIMER_STALL_MS = 100  # the p99 of the same, a stall of several frames


def grant_clipboard(page):
    page.cdp("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"],
                                           "origin": page.url.rstrip("/")})


def real_paste(page, data):
    """A paste as the browser itself makes one: the text on the clipboard, then the
    browser's paste command from Shift-Insert, into the console's hidden field."""
    said = page.driver.execute_async_script(
        "navigator.clipboard.writeText(arguments[0]).then(() => arguments[1]('ok'), e => arguments[1](String(e)))", data)
    assert said == "ok", f"the clipboard refused the text: {said}"
    page.js("document.querySelector('.xterm-helper-textarea').focus()")
    insert = {"key": "Insert", "code": "Insert", "windowsVirtualKeyCode": 45, "modifiers": 8}
    page.cdp("Input.dispatchKeyEvent", {"type": "rawKeyDown", "commands": ["paste"], **insert})
    page.cdp("Input.dispatchKeyEvent", {"type": "keyUp", **insert})


def hidden_field_length(page):
    return page.js("return document.querySelector('.xterm-helper-textarea').value.length")


def paste_entries(at, how="synthetic"):
    """A paste of whole entries is answered to its end, in order, with the page's timers
    on time and nothing discarded; the real paste as fast as the page's own path, the
    hidden field empty after it and the next key shown in a frame."""
    page, failures = at.page, at.failures
    at.open()
    count = ENTRY_PASTE_BYTES // len("7.15\rn")
    last = "14.2\r"
    total = count * len("7.15\rn") + len(last)
    data = "7.15\rn" * count + last
    if how == "real":
        grant_clipboard(page)
    page.js("quorbelPage.stats.taken = 0; window.late = []; let last = performance.now();"
            "window.lateTimer = setInterval(() => { const now = performance.now(); late.push(now - last - 10); last = now; }, 10);")
    page.take_log()
    started = time.monotonic()
    if how == "real":
        real_paste(page, data)
    else:
        paste_text(page, data)
    follow_taken(page, total, ENTRY_PASTE_STALL)
    rows = settled(page.rows, "M - MAIN MENU")
    seconds = time.monotonic() - started
    taken = page.js("return quorbelPage.stats.taken")
    late = page.js("clearInterval(lateTimer); return late")
    median = statistics.median(late)
    discarded = [entry for entry in page.take_log() if "discarded" in entry["message"]]
    failures.check(taken == total, f"entry paste: {taken} of {total} bytes taken, then none for {ENTRY_PASTE_STALL:.0f} s")
    failures.check(rows[6].endswith(" 70") and rows[5].startswith("DESIGN FREQ:  14.2"),
                   f"entry paste: the last entry's answer is not shown:\n{show(rows)}")
    failures.check(not discarded, f"entry paste: xterm.js discarded output: {discarded[:1]}")
    failures.check(median <= TIMER_LATE_GOAL_MS, f"entry paste: the page's timers were {median:.0f} ms late (median)")
    # Screens that stay the same through many entries once kept the page for 300 ms.
    failures.check(percentile(late, 0.99) <= TIMER_STALL_MS,
                   f"entry paste: the page's timers were {percentile(late, 0.99):.0f} ms late (p99)")
    entries = taken // len("7.15\rn")
    print(f"  {how} entry paste: {entries} of {count} entries ({taken} of {total} bytes) answered in {seconds:.1f} s"
          f" ({entries / seconds:.0f} a second; goal < {ENTRY_PASTE_GOAL:.0f} s, {verdict(seconds < ENTRY_PASTE_GOAL)});"
          f" timers late by {median:.1f} ms median, {percentile(late, 0.99):.0f} ms p99, {max(late):.0f} ms at most")
    field = hidden_field_length(page)
    failures.check(field == 0, f"{how} entry paste: the hidden field holds {field} characters after it")
    # The keys after it, a typist's pace apart: a field left full slows every one of them
    # (300 ms each, once), while one key now and then lands just after a frame and waits
    # for the next on any page.
    after = type_measured(page, [text(c) for c in "n1234"], [0.0] + [0.1] * 4)
    failures.check(len(after) == 5 and statistics.median(after) <= NEXT_KEY_GOAL_MS,
                   f"{how} entry paste: the next keys took {after} ms to show")
    settled(page.rows, "ENTER THE FREQUENCY?")
    at.answers_again(f"{how} entry paste")
    at.entry_paste_seconds[how] = seconds
    if how == "real":
        synthetic = at.entry_paste_seconds.get("synthetic")
        ratio = seconds / synthetic if synthetic else float("inf")
        failures.check(ratio <= REAL_PASTE_RATIO_GOAL,
                       f"real entry paste: {seconds:.1f} s against {synthetic} s for the page's own path")
        print(f"  real paste: {ratio:.2f} x the page's own path (goal <= {REAL_PASTE_RATIO_GOAL}); hidden field {field}"
              f" characters after it; the next key shown in {after[0]:.1f} ms (goal <= {NEXT_KEY_GOAL_MS} ms)")


def real_paste_entries(at):
    paste_entries(at, "real")


def take_screenshot(page, path):
    """The console with the antenna's answer, as the README shows it."""
    page.load()
    for item in (text(" "), text("1"), text("7.15"), key("Enter")):
        page.send(item)
    settled(page.rows, "M - MAIN MENU")
    page.js("document.querySelector('.xterm-helper-textarea').blur()")
    time.sleep(0.3)
    page.driver.find_element("id", "console").screenshot(path)


def check_console_log(page, failures):
    page.take_log()
    errors = [entry for entry in page.log if entry["level"] in ("SEVERE", "WARNING")]
    for entry in errors:
        print(f"browser console: {entry['level']}: {entry['message']}")
    failures.check(not errors, f"{len(errors)} errors or warnings in the browser's console log")


def verdict(met):
    return "goal met" if met else "goal MISSED"


def report_figures(figures, site_root, failures):
    first, latencies = figures["first_ms"], figures["latencies"]["typed"]
    first_ms, ratio = first["worst"], first["median"] / first["bare"]
    idle, prompt, empty_page = figures["idle"]
    total, packed = site_size(site_root)
    p99 = percentile(latencies, 0.99)
    print(f"first complete screen after loading: {first_ms:.0f} ms (worst of 5; goal < {FIRST_SCREEN_GOAL_MS} ms,"
          f" {verdict(first_ms < FIRST_SCREEN_GOAL_MS)}); median {first['median']:.0f} ms against {first['bare']:.0f} ms"
          f" for xterm.js alone: {ratio:.2f} x (goal <= {FIRST_SCREEN_RATIO_GOAL}, {verdict(ratio <= FIRST_SCREEN_RATIO_GOAL)};"
          f" {'the best of ' + str(first['sets']) + ' sets' if first['sets'] > 1 else 'one set'} of five)")
    print(f"key to the painted screen: p50 {percentile(latencies, 0.5):.1f} ms, p99 {p99:.1f} ms, max {max(latencies):.1f} ms"
          f" over {len(latencies)} keys typed 60 to 250 ms apart (goal p99 < {LATENCY_P99_GOAL_MS} ms,"
          f" {verdict(p99 < LATENCY_P99_GOAL_MS)})")
    for name, how in (("paused", "after pauses of 0.6 to 1.2 s, the cursor blinking"),
                      ("burst", "as fast as they are measured")):
        times = figures["latencies"][name]
        print(f"  keys {how}: p50 {percentile(times, 0.5):.1f} ms, p99 {percentile(times, 0.99):.1f} ms,"
              f" max {max(times):.1f} ms over {len(times)} keys")
    print(f"page process CPU while idle for 10 s at the main menu: {idle:.2f} % of a core (an empty page: {empty_page:.2f} %;"
          f" goal < {IDLE_CPU_GOAL_PERCENT} %, {verdict(idle < IDLE_CPU_GOAL_PERCENT)})")
    print(f"page process CPU while idle for 20 s at the antenna prompt: {prompt:.2f} % of a core"
          f" (goal <= {IDLE_CPU_GOAL_PERCENT} %, {verdict(prompt <= IDLE_CPU_GOAL_PERCENT)})")
    memory = figures["memory"]
    print(f"memory over {MEMORY_RUNS} runs ended with X and started again: heap {memory['per_run']:+.0f} bytes a run"
          f" (goal < {MEMORY_GOAL_BYTES_PER_RUN}, {verdict(memory['per_run'] < MEMORY_GOAL_BYTES_PER_RUN)}); detached elements"
          f" {memory['nodes_before']} before, {memory['nodes_after']} after")
    wasm = os.path.getsize(os.path.join(site_root, "quorbel.wasm"))
    print(f"the program's WebAssembly: {wasm} bytes (compiled before the first screen can show)")
    print(f"site size: {total} bytes, {packed} bytes gzip-compressed (goal < {SITE_GOAL_BYTES} and"
          f" < {SITE_GZIP_GOAL_BYTES}, {verdict(total < SITE_GOAL_BYTES and packed < SITE_GZIP_GOAL_BYTES)})")
    failures.check(ratio <= FIRST_SCREEN_RATIO_GOAL, f"first screen: {ratio:.2f} x xterm.js alone")
    failures.check(len(latencies) >= 190, f"only {len(latencies)} of 200 keys changed the screen")
    failures.check(p99 < LATENCY_P99_GOAL_MS, f"key to the painted screen: p99 {p99:.1f} ms")
    failures.check(idle < IDLE_CPU_SPIN_PERCENT, f"the idle page spins: {idle:.1f} % of a core")
    failures.check(prompt <= IDLE_CPU_GOAL_PERCENT, f"idle at the antenna prompt: {prompt:.2f} % of a core")
    failures.check(total < SITE_GOAL_BYTES and packed < SITE_GZIP_GOAL_BYTES, "the site is too large")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--screenshot")
    options = parser.parse_args()

    failures = Failures()
    site = Site(options.site)
    page = Page(site.url)
    try:
        # Idle first: the heaps that thirty loads leave behind are collected in idle time.
        figures = {"idle": measure_idle_cpu(page), "first_ms": first_screen_figure(page, site),
                   "latencies": measure_latency(page), "memory": memory_over_runs(page, failures)}
        compared = run_sessions(page, options.program, failures)
        print(f"compared {compared} screens of the page with the terminal's")
        keys_during_load(site, options.program, failures)
        kept_first_screen(site, failures)
        reader_mode_console_late(site, failures)
        viewports(page, failures)
        short_windows(page, failures)
        title_rule_at_every_size(page, failures)
        key_bar(page, options.program, failures)
        reader_mode(page, failures)
        offline(page, failures)
        bad_input(page, failures)
        if options.screenshot:
            take_screenshot(page, options.screenshot)
        check_console_log(page, failures)
    finally:
        page.close()
    try:
        update(site, options.site, failures)
        cannot_start(site, options.site, failures)
        broken_site(site, failures)
    finally:
        site.close()
    report_figures(figures, options.site, failures)

    if failures.items:
        print(f"web/test: {len(failures.items)} failures")
        return 1
    print("web/test: passed")
    return 0


if __name__ == "__main__":
    # A test stopped from outside still closes its browser.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    sys.exit(main())

"""The page in headless Chromium against the terminal build in tmux.

Types the same keys into both, compares the 25 rows each shows, tries the page with
bad input, and prints the page's figures next to their goals. Run by web/test."""

import argparse
import functools
import gzip
import http.server
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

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
}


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
        "ohms to colours": start + [("ohms to colours result", [text("7")] + entries("4700"), "M - MAIN MENU")],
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


class Site:
    """The site on 127.0.0.1, on a port of its own."""

    def __init__(self, root):
        handler = functools.partial(QuietHandler, directory=root)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".js": "text/javascript", ".wasm": "application/wasm"}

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

    def load(self):
        self.driver.get(self.url)
        self.wait_until(lambda: self.js("return window.quorbelPage?.stats.firstScreenMs ?? null") is not None)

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
    if step_name == "antenna result":
        # The row below the frequency line: index 6 counted from 0, row 7 from 1.
        want = "               FULL WAVE LENGTH IS:  139.02"
        failures.check(shown[6] == want and terminal[6] == want,
                       f"antenna: row 7 shows {shown[6]!r} in the page, {terminal[6]!r} in tmux")
        print(f"  antenna 7.15, rows[6] (row 7 from the top): page {shown[6]!r}, tmux {terminal[6]!r}")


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


def measure_first_screen(page):
    times = []
    for _ in range(5):
        page.load()
        times.append(page.js("return quorbelPage.stats.firstScreenMs"))
    return max(times)


def measure_latency(page):
    """Keys that each change the screen, typed one at a time."""
    page.load()
    for item in (text(" "), text("1")):
        page.send(item)
    settled(page.rows, "ENTER THE FREQUENCY?")
    page.js("quorbelPage.stats.latencies.length = 0; quorbelPage.stats.keyAt = null;")
    samples = 0
    for item in [text(str(n % 10)) for n in range(100)] + [key("BSpace")] * 100:
        page.send(item)
        samples += 1
        page.wait_until(lambda: len(page.js("return quorbelPage.stats.latencies")) >= samples, 2)
    return page.js("return quorbelPage.stats.latencies")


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


def measure_idle_cpu(page, seconds=10):
    """The page waiting at the main menu, and for scale an empty page with a text field."""
    page.load()
    page.send(text(" "))
    settled(page.rows, "X - FINISHED USING")
    idle = renderer_cpu_percent(page, seconds)
    page.driver.get("data:text/html,<textarea autofocus></textarea>")
    return idle, renderer_cpu_percent(page, seconds)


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
    page.js("quorbelPage.stats.taken = 0; quorbelPage.stats.bells = 0;")
    heap_before, program_heap = heap_bytes(page), page.js("return quorbelPage.heapBytes()")
    typed_after = "7.15"
    paste(page, PASTE_BYTES)
    for item in (key("C-u"), text(typed_after)):
        page.send(item)
    total = PASTE_BYTES + 1 + len(typed_after)
    shown, peak, seconds = follow_paste(page, total)
    rows = settled(page.rows, f"ENTER THE FREQUENCY? {typed_after}")
    taken, bells = page.js("return [quorbelPage.stats.taken, quorbelPage.stats.bells]")
    kept = LINE_LIMIT // GROUP * GROUP
    grown, left = peak - heap_before, heap_bytes(page) - heap_before
    program_heap_after = page.js("return quorbelPage.heapBytes()")

    failures.check(taken == total, f"10 MB paste: the program took {taken} of {total} bytes")
    failures.check(shown == "1" * kept, f"10 MB paste: the entry showed {shown!r}, not {kept} characters")
    failures.check(bells == (PASTE_BYTES - kept) // GROUP, f"10 MB paste: {bells} beeps for the refused groups")
    failures.check(entry(rows) == typed_after, f"10 MB paste: the keys typed after it did not act last:\n{show(rows)}")
    # A copy of the paste byte by byte in a JavaScript array would take four times its size.
    failures.check(grown < 2 * PASTE_BYTES, f"10 MB paste: the page's heap grew by {grown} bytes")
    failures.check(left < PASTE_BYTES // 10, f"10 MB paste: the page kept {left} bytes after it")
    failures.check(program_heap_after == program_heap,
                   f"10 MB paste: the program's heap went from {program_heap} to {program_heap_after} bytes")

    latency = enter_at_once(page, failures)
    print(f"  10 MB paste: {taken} bytes taken in {seconds:.1f} s, the entry {len(shown or '')} characters,"
          f" {bells} beeps; page heap +{grown / 1e6:.1f} MB at most, +{left / 1e6:.2f} MB after;"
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
      const page = document.scrollingElement;
      return (box.right <= innerWidth && box.bottom <= innerHeight) ||
             (page.scrollWidth >= box.right && page.scrollHeight >= box.bottom);
    """)
    font = page.js("return quorbelPage.fontSize()")
    at.failures.check(fits, "small window: the console is cut")
    at.failures.check(font < 16, f"small window: the font stayed at {font}")
    print(f"  small window 480 x 320: font {font} px, whole console reachable: {fits}")
    at.answers_again("small window")
    page.driver.set_window_size(1024, 768)


def bad_input(page, failures):
    at = FrequencyEntry(page, failures)
    for case in (held_key, paste_10mb, reload_in_entry, hidden_tab, small_window):
        case(at)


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
    first_ms, latencies = figures["first_ms"], figures["latencies"]
    idle, empty_page = figures["idle"]
    total, packed = site_size(site_root)
    p99 = percentile(latencies, 0.99)
    print(f"first complete screen after loading: {first_ms:.0f} ms (worst of 5; goal < {FIRST_SCREEN_GOAL_MS} ms,"
          f" {verdict(first_ms < FIRST_SCREEN_GOAL_MS)})")
    print(f"key to screen: p50 {percentile(latencies, 0.5):.1f} ms, p99 {p99:.1f} ms, max {max(latencies):.1f} ms"
          f" over {len(latencies)} keys (goal p99 < {LATENCY_P99_GOAL_MS} ms, {verdict(p99 < LATENCY_P99_GOAL_MS)})")
    print(f"page process CPU while idle for 10 s: {idle:.2f} % of a core (an empty page: {empty_page:.2f} %;"
          f" goal < {IDLE_CPU_GOAL_PERCENT} %, {verdict(idle < IDLE_CPU_GOAL_PERCENT)})")
    print(f"site size: {total} bytes, {packed} bytes gzip-compressed (goal < {SITE_GOAL_BYTES} and"
          f" < {SITE_GZIP_GOAL_BYTES}, {verdict(total < SITE_GOAL_BYTES and packed < SITE_GZIP_GOAL_BYTES)})")
    failures.check(len(latencies) >= 190, f"only {len(latencies)} of 200 keys changed the screen")
    failures.check(idle < IDLE_CPU_SPIN_PERCENT, f"the idle page spins: {idle:.1f} % of a core")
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
        figures = {"idle": measure_idle_cpu(page), "first_ms": measure_first_screen(page),
                   "latencies": measure_latency(page)}
        compared = run_sessions(page, options.program, failures)
        print(f"compared {compared} screens of the page with the terminal's")
        bad_input(page, failures)
        if options.screenshot:
            take_screenshot(page, options.screenshot)
        check_console_log(page, failures)
    finally:
        page.close()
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

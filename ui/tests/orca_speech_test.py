#!/usr/bin/python3
"""Works the calculator from the keyboard while Orca listens, and checks what
Orca said after each key: the focus moves with Tab and Shift+Tab, the space
bar presses the focused key, the menus open with Alt and the arrow keys.

Usage: orca_speech_test.py ZV71, run by run_on_private_accessibility_bus.sh:
inside a private X server, D-Bus session and accessibility bus. Orca runs with
speech off and its debug log on, where it writes each utterance as
SPEECH OUTPUT: '...'; the log goes through a pseudo-terminal, which Orca
flushes line by line, so that every utterance is read as soon as it is made.
"""

import os
import pty
import re
import subprocess
import sys
import tempfile
import threading
import time
import tty

TIMEOUT = 15.0  # for anything Orca must say; a busy CI machine is slow
QUIET = 0.6     # how long a key that changes nothing must stay unspoken
SETTLE = 0.3    # a pause this long after the focus moved ends what Orca says of it
KEY_DELAY = 40  # ms between keys sent at once: Orca answers each key before the calculator sees it

# The tab order, with what Orca calls each stop.
TAB_ORDER = [
    ("1", "Один"), ("2", "Два"), ("3", "Три"), ("4", "Четыре"), ("5", "Пять"),
    ("6", "Шесть"), ("7", "Семь"), ("8", "Восемь"), ("9", "Девять"), ("0", "Ноль"),
    (",", "Запятая"), ("/–/", "Смена знака"), ("ВП", "Ввод порядка"), ("XY", "Обмен X и Y"),
    ("↑", "Поднять стек"), ("÷", "Разделить"), ("—", "Вычесть"), ("×", "Умножить"),
    ("+", "Сложить"), ("ИП", "Вызов из регистра"), ("П", "Запись в регистр"), ("F", "Префикс F"),
    ("Cx", "Очистить X"), ("switch", "Градусы"), ("Гн", "Индуктивность L"), ("Ф", "Ёмкость C"),
    ("Ом", "Сопротивление R"), ("Гц", "Частота f"), ("→ω", "Частота в угловую частоту"),
]

# The help text's first line, the first Orca reads of it.
HELP_NOTICE = re.compile(r"zv71, версия \d+\.\d+\.\d+, лицензия MIT\.?")

# The help text's lines after the first, as the arrow key reaches them:
# what Orca says of each, or None for a blank line, of which releases say
# different things.
HELP_LINES = [None, "КАЛЬКУЛЯТОР  ЗВ-71Р", "v1.03"]

# With a prefix pending, what Orca says of a key as the focus reaches it:
# the register it will store into or recall. Each row is the prefix key,
# the key the focus moves to, what Orca says of that key beside its name,
# and the X line that pressing it then leaves.
PREFIX_CASES = [
    ("П", "5", "Запись в регистр 5", "7"),
    ("ИП", "0", "Вызов из регистра 0", "0"),
    ("ИП", "5", "Вызов из регистра 5", "7"),
]

# A box that opens on a key: its caption, text and button, as Orca says them.
FAULT_BOX = ["alert zv71", "Floating point overflow.", "OK push button"]

# Key faces in turn, each with what Orca must say once after it is pressed:
# the X line that is the key's result (even when it reads as before), the
# prefix it left pending, the markers it turned on or off, or None where
# nothing may be said. A face "switch Left" sends that key to the switch
# instead of the space bar; a box is followed by what is said once it has
# closed and the focus is back on the key. A case starts where the one
# before it ended.
CASES = [
    ("a number as it is typed", [("1", "1"), ("2", "12"), (",", "12."), ("5", "12.5")]),
    ("an arithmetic result", [("↑", "12.5"), ("2", "2"), ("×", "25")]),
    ("a function's result", [("Cx", "0"), ("2", "2"), ("F", "F"), ("—", "1.4142135623731")]),
    ("a refusal, twice", [("Cx", "0"), ("1", "1"), ("↑", "1"), ("0", "0"), ("÷", "ЕГГОГ"), ("÷", "ЕГГОГ")]),
    ("a function error", [("Cx", "0"), ("0", None), ("F", "F"), ("0", "Error")]),
    ("a result that reads as before", [("Cx", "0"), ("Cx", "0"), ("1", "1"), ("↑", "1"), ("×", "1")]),
    ("keys that change nothing", [(",", None), ("Cx", "0"), ("0", None)]),
    ("store and recall", [("Cx", "0"), ("2", "2"), ("П", "П"), ("5", "2"), ("Cx", "0"), ("ИП", "ИП"), ("5", "2")]),
    ("the resonance", [("Cx", "0"), ("1", "1"), ("ВП", "1 E0"), ("/–/", "1 E-0"), ("3", "1 E-3"),
                       ("Гн", "0.001; Индуктивность L: отмечена"),
                       ("1", "1"), ("ВП", "1 E0"), ("/–/", "1 E-0"), ("6", "1 E-6"),
                       ("Ф", "1E-6; Ёмкость C: отмечена"), ("F", "F"), ("Гц", "5032.9212104487")]),
    ("a marker pushed out", [("Ом", "5032.9212104487; Сопротивление R: отмечено; Индуктивность L: не отмечена")]),
    ("the angle switch", [("switch Left", "Радианы"), ("switch Right", "Градусы")]),
    ("an exponent as it is typed", [("Cx", "0"), ("1", "1"), ("ВП", "1 E0"), ("9", "1 E9"), ("9", "1 E99"),
                                    ("↑", "1E99"), ("×", "1E198"), ("↑", "1E198")]),
    ("a processor fault", [("×", FAULT_BOX, "1E198")]),
    ("a key after the fault", [("Cx", "0"), ("7", "7")]),
]

def orca_release():
    found = re.match(r"(?:Orca version )?(\d+)\.", subprocess.run(
        [find_orca(), "--version"], capture_output=True, text=True, timeout=TIMEOUT).stdout)
    if not found:
        raise Failure("orca --version did not say its version")
    return int(found.group(1))


def find_orca():
    for folder in os.environ.get("PATH", "").split(os.pathsep) + ["/usr/bin"]:
        path = os.path.join(folder, "orca")
        if os.access(path, os.X_OK):
            return path
    raise Failure("orca is not installed")


# Orca 43 logs what it would say with its speech turned off, and marks the
# echo of a key with a blank before the voice. Later releases log nothing
# with speech off: they run with speech on and no speech server, which logs
# each utterance with its voice and makes no sound, and with the key echo off.
LOGS_SILENT_SPEECH = 43
# What later releases call the roles that Orca 43 names otherwise; the cases
# below use Orca 43's words.
ROLE_NAMES_43 = {"button": "push button"}
LATER_ROLE_NAMES = re.compile(r"(?<!push )\bbutton\b")
# An utterance ends at the first quote that its voice's settings follow; a
# record may go on after it, with lines of its own or further utterances.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?( ?)\{[^{}]*\}", re.S)
RECORD_START = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ", re.M)


class Failure(Exception):
    pass


class OrcaLog:
    """What Orca said, read from its debug log as it is written."""

    def __init__(self, release):
        self.release = release
        self.master, self.slave = pty.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self.raw = bytearray()
        self.lock = threading.Lock()
        threading.Thread(target=self._drain, daemon=True).start()

    def _drain(self):
        while True:
            try:
                data = os.read(self.master, 1 << 16)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.raw.extend(data)

    def text(self):
        with self.lock:
            return self.raw.decode("utf-8", "replace")

    def utterances(self):
        """Every utterance so far: (text, is the echo of a key)."""
        said = []
        for record in RECORD_START.split(self.text()):
            for match in SPEECH.finditer(record):
                echo = self.release <= LOGS_SILENT_SPEECH and bool(match.group(2))
                # A line break in an utterance goes on after the time stamp's width.
                text = re.sub(r"\n {18}", "\n", match.group(1))
                if self.release > LOGS_SILENT_SPEECH:
                    text = LATER_ROLE_NAMES.sub(lambda m: ROLE_NAMES_43[m.group(0)], text)
                said.append((text, echo))
        return said

    def spoken(self):
        """What Orca said other than the names of the keys pressed."""
        return [text for text, echo in self.utterances() if not echo]

    def wait_for(self, found, what, since=0):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            if found(self.spoken()[since:]):
                return
            time.sleep(0.02)
        raise Failure("Orca did not say %s; it said %r" % (what, self.spoken()[since:]))

    def wait_for_text(self, *markers):
        """Waits for any of the markers: Orca's releases word their log differently."""
        deadline = time.monotonic() + TIMEOUT
        while not any(marker in self.text() for marker in markers):
            if time.monotonic() > deadline:
                raise Failure("none of %r in Orca's log" % (markers,))
            time.sleep(0.02)


def same(utterance, expected):
    # Orca closes what it says with a full stop.
    return utterance in (expected, expected + ".")


def words(utterance):
    """The words alone: releases differ in the blanks around and between them."""
    return " ".join(utterance.split())


def tells(utterance, name, expected):
    """Said on its own or at the end of what is said of the key, as releases
    present a description."""
    return same(utterance, expected) or (utterance.startswith(name + " ") and
                                         utterance.rstrip(".").endswith(" " + expected))


def starts(utterance, expected):
    return utterance == expected or utterance.startswith(expected + " ") or same(utterance, expected)


# Orca allows one instance per user: another one makes it refuse to start,
# and --replace kills every other. This runs Orca's own launcher without the
# search for other instances and under its own process name, so that neither
# disturbs a screen reader that is already running.
ORCA_LAUNCHER = """
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader('orca_launcher', sys.argv[1])
launcher = importlib.util.module_from_spec(importlib.util.spec_from_loader('orca_launcher', loader))
loader.exec_module(launcher)
launcher.otherOrcas = lambda: []
launcher.setProcessName = lambda name: None
if sys.argv[2] == 'no-speech-server':
    from orca import settings
    settings.speechServerFactory = None
    settings.speechFactoryModules = []
    settings.enableKeyEcho = False
sys.argv = ['orca'] + sys.argv[3:]
sys.exit(launcher.main())
"""


class Session:
    def __init__(self, calculator, home):
        self.env = dict(os.environ)
        self.env.pop("LANGUAGE", None)
        # Orca keeps its settings in memory and under its own home.
        self.env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                        XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                        GSETTINGS_BACKEND="memory", LC_ALL="C.UTF-8", LANG="C.UTF-8")
        self.processes = []
        release = orca_release()
        self.log = OrcaLog(release)
        self.focus = 0  # index in TAB_ORDER
        self.pressed = None  # (where in Orca's utterances the last press began, its record)
        self.calculator = self._start([calculator], QT_QPA_PLATFORM="xcb")
        self.window = self._run("xdotool", "search", "--sync", "--name", "^Калькулятор ЗВ-71Р$").split()[0]
        orca = find_orca()
        with open(orca, encoding="utf-8") as script:
            python = script.readline()[2:].strip()  # Orca's own interpreter, from its first line
        speech = ["as-is", "--disable=speech"] if release <= LOGS_SILENT_SPEECH else ["no-speech-server"]
        self._start([python, "-c", ORCA_LAUNCHER, orca, *speech, "--disable=braille",
                     "--debug-file=" + self.log.path])
        # Orca 43 says when it has started; Orca 48 only that its loop begins.
        self.log.wait_for_text("ORCA: Startup complete", "ORCA: Starting Atspi main event loop")
        self._run("xdotool", "windowfocus", "--sync", self.window)
        self.log.wait_for(lambda said: any(starts(s, "Один push button") for s in said),
                          "the focused key when the window came up")

    def _start(self, command, **env):
        process = subprocess.Popen(command, env=dict(self.env, **env), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, process_group=0)
        self.processes.append(process)
        return process

    def _run(self, *command):
        return subprocess.run(command, env=self.env, check=True, capture_output=True, text=True,
                              timeout=TIMEOUT).stdout

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def key(self, *names):
        if self.calculator.poll() is not None:
            raise Failure("the calculator ended with %s" % self.calculator.returncode)
        self.close_press()
        self._run("xdotool", "key", "--clearmodifiers", "--delay", str(KEY_DELAY), *names)

    def close_press(self):
        """Everything Orca said since the last press, up to the next key, is about that press."""
        if self.pressed:
            start, record = self.pressed
            record.extend(self.log.spoken()[start:])
            self.pressed = None

    def move_to(self, face):
        target = next(i for i, (f, _) in enumerate(TAB_ORDER) if f == face)
        forward = (target - self.focus) % len(TAB_ORDER)
        step, key = (1, "Tab") if forward <= len(TAB_ORDER) - forward else (-1, "shift+Tab")
        if self.focus == target:
            return
        count = forward if step == 1 else len(TAB_ORDER) - forward
        self.focus = target
        name = TAB_ORDER[target][1]
        since = len(self.log.spoken())
        self.key(*[key] * count)
        self.log.wait_for(lambda said: any(starts(s, name) for s in said), "%r as the focus reached it" % name, since)
        # The key's description follows its name: it belongs to the move, not to the press.
        self.settle()

    def visible_windows(self, title):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=self.env,
                               capture_output=True, text=True, timeout=TIMEOUT)
        return found.stdout.split()

    def settle(self):
        """Waits until Orca has said all it says of a change of focus."""
        settled = len(self.log.spoken())
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            time.sleep(SETTLE)
            now = len(self.log.spoken())
            if now == settled:
                break
            settled = now

    def press(self, face, expected):
        """Presses the key and waits for what Orca must say, if anything.
        Returns the record of all Orca says about the press: it is complete
        when the next key goes out."""
        face, _, key = face.partition(" ")
        self.move_to(face)
        self.close_press()
        record = []
        start = len(self.log.spoken())
        self.key(key or "space")
        self.pressed = (start, record)
        if expected is None:
            time.sleep(QUIET)
        elif isinstance(expected, list):
            self.log.wait_for(lambda said: all(any(starts(s, e) for s in said) for e in expected),
                              " and ".join(map(repr, expected)), start)
        else:
            # The switch is said with its role where Orca presents the change itself.
            match = starts if face.startswith("switch") else same
            self.log.wait_for(lambda said: any(match(s, expected) for s in said), repr(expected), start)
        return record


def check_cases(session):
    presses = []
    for title, keys in CASES:
        for face, expected, *after_box in keys:
            presses.append((title, face, expected, session.press(face, expected)))
            if after_box:
                # Closing the box puts the focus back on the key that was
                # pressed; then the X line is said, once.
                name = TAB_ORDER[session.focus][1]
                record = []
                start = len(session.log.spoken())
                session.key("space")
                session.pressed = (start, record)
                session.log.wait_for(lambda said: any(starts(s, name) for s in said),
                                     "%r when the box closed" % name, start)
                session.log.wait_for(lambda said: any(same(s, after_box[0]) for s in said),
                                     "%r after the box" % after_box[0], start)
                presses.append((title, "OK", (name, after_box[0]), record))
        print("done: %s" % title)
    session.close_press()
    # What each press changed is said once, and nothing after a press that
    # changes nothing.
    for title, face, expected, said in presses:
        at = "%s, key %s:" % (title, face)
        if expected is None:
            if said:
                raise Failure("%s nothing changed, yet Orca said %r" % (at, said))
        elif isinstance(expected, list):
            if len(said) != len(expected) or not all(starts(s, e) for s, e in zip(said, expected)):
                raise Failure("%s Orca must present the box as %r; it said %r" % (at, expected, said))
        elif isinstance(expected, tuple):
            focus, x = expected
            lines = [i for i, s in enumerate(said) if same(s, x)]
            keys = [i for i, s in enumerate(said) if starts(s, focus)]
            if len(lines) != 1 or not keys or keys[0] > lines[0]:
                raise Failure("%s Orca must say %r once, after the focus on %r; it said %r" % (at, x, focus, said))
        elif len(said) != 1 or not (starts if face.startswith("switch") else same)(said[0], expected):
            raise Failure("%s Orca must say %r once and nothing else; it said %r" % (at, expected, said))
    print("ok: what Orca said after each key")


def check_prefix_descriptions(session):
    heard = []
    for prefix, face, description, x in PREFIX_CASES:
        session.press(prefix, prefix)
        name = next(n for f, n in TAB_ORDER if f == face)
        since = len(session.log.spoken())
        session.move_to(face)
        said = session.log.spoken()[since:]
        if not any(tells(s, name, description) for s in said):
            raise Failure("after %s, Orca must say %r of %r; it said %r" % (prefix, description, name, said))
        heard.append("after %s, on %s: %r" % (prefix, face, said))
        session.press(face, x)
    session.close_press()
    # Releases word a key differently; the log shows how this one did.
    print("ok: what a key does after П and ИП\n  " + "\n  ".join(heard))


def open_menu_item(session, menu, item):
    """Opens a menu with Alt and the arrow keys and chooses the item."""
    since = len(session.log.spoken())
    session.key("Alt_L")
    session.log.wait_for(lambda said: any(same(s, "Файл") for s in said), "the menu bar", since)
    for key in ["Right"] * menu + ["Down"]:  # down to the first item that is enabled
        session.key(key)
    session.log.wait_for(lambda said: any(same(s, item) for s in said), repr(item), since)
    since = len(session.log.spoken())
    session.key("Return")
    return since


def check_windows(session):
    since = open_menu_item(session, 0, "Показать регистры...")
    session.log.wait_for(lambda said: any(same(s, "alert zv71") for s in said) and
                         any(s.startswith("0: 0\n1: 0\n") for s in said) and
                         any(same(s, "OK push button") for s in said),
                         "the register listing and its button", since)
    since = len(session.log.spoken())
    session.key("space")
    name = TAB_ORDER[session.focus][1]
    session.log.wait_for(lambda said: any(starts(s, name) for s in said), "%r as the focus went back" % name, since)
    session.settle()
    print("ok: the register listing")

    since = open_menu_item(session, 1, "Кратко...")
    session.log.wait_for(lambda said: any(same(s, "Краткая справка") for s in said) and
                         any(starts(s, "Краткая справка read only text") for s in said) and
                         any(HELP_NOTICE.fullmatch(s) for s in said),
                         "the help window, its text and its notice line in Russian", since)
    # Line by line with the arrow key, beyond the first.
    for line in HELP_LINES:
        since = len(session.log.spoken())
        session.key("Down")
        if line is None:
            session.settle()
        else:
            session.log.wait_for(lambda said: any(same(words(s), words(line)) for s in said), repr(line), since)
    print("ok: the help window")
    # Nothing else would close it without a window manager.
    session.key("Escape")
    deadline = time.monotonic() + TIMEOUT
    while session.visible_windows("^Краткая справка$"):
        if time.monotonic() > deadline:
            raise Failure("Escape left the help window open")
        time.sleep(0.05)
    print("ok: Escape closes the help window")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with tempfile.TemporaryDirectory(prefix="zv71-orca-") as home:
        session = None
        try:
            session = Session(sys.argv[1], home)
            check_cases(session)
            check_prefix_descriptions(session)
            check_windows(session)
            if os.environ.get("ZV71_SHOW_SPEECH"):
                print("Everything Orca said:\n  " + "\n  ".join(repr(t) for t, _ in session.log.utterances()))
        except Failure as failure:
            print("FAIL: %s" % failure)
            if session:
                print("Everything Orca said (the names of the keys pressed end in a blank):\n  " + "\n  ".join(repr(t) for t, _ in session.log.utterances()))
            return 1
        finally:
            if session:
                session.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Tonvera Arkusze on a private desktop, for the system tests: the real program under openbox on
its own X display with an accessibility bus, typed at with xdotool (as a person types, to the
window that has the focus) and read through AT-SPI. pyatspi finds the bus when it is first
imported, so this module is imported after desktop_session.start_accessible_desktop."""

import subprocess

from atspi_nodes import application, check, extents, find, labelled, one, press, states
from desktop_session import Failure, wait_for
from gi.repository import GLib

SUFFIX = " — Tonvera Arkusze"


def pdf_tool(pdf, *command):
    """What a poppler tool prints about `pdf` (written as the word PDF in `command`), or None
    while it cannot read it, as when the file is still being written."""
    done = subprocess.run([pdf if word == "PDF" else word for word in command],
                          capture_output=True, text=True, check=False)
    return done.stdout if done.returncode == 0 else None


class Window:
    """One run of the program on `session`'s desktop, its main window and what it shows."""

    def __init__(self, session, program, env, *arguments):
        self.session = session
        self.process = session.start_program(
            program, dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"), arguments)
        self.app = application(self.session, self.process, "tonvera-arkusze")
        self.frame = wait_for("the main window", lambda: next(
            (w for w in self.app if w is not None and w.getRoleName() == "frame"), None),
            30)
        self.list = one(self.frame, "list", "Zawartość arkusza", deepest=12)

    def title(self):
        return self.frame.name

    def wait_title(self, title):
        wait_for(f"the title '{title}' (it reads '{self.title()}')",
                 lambda: self.title() == title, 20)

    def captions(self):
        return [item.name for item in self.list]

    def wait_captions(self, captions):
        wait_for(f"the items {captions} (the list holds {self.captions()})",
                 lambda: self.captions() == captions, 20)

    def windows(self):
        """The program's windows besides the main one, its dialogs and message boxes,
        with their states. One that closes while they are read is left out."""
        found = []
        for window in self.app:
            try:
                if window is not None and window.getRoleName() != "frame":
                    found.append((window, states(window)))
            except GLib.GError:
                pass
        return found

    def dialog(self, title):
        """The dialog `title` once it is on screen and has the keyboard."""
        return wait_for(f"the dialog '{title}' active", lambda: next(
            (w for w, s in self.windows() if w.name == title and
             {"showing", "active"} <= s), None), 30)

    def wait_dialogs_gone(self, title=None):
        wait_for("the dialogs closed", lambda: not [
            w for w, s in self.windows() if "showing" in s and title in (None, w.name)],
            20)

    def keys(self, *keys):
        """Keys typed to the main window: it is made the active one first, as a user
        clicks a window before typing."""
        self.active()
        self.session.xdotool("key", "--clearmodifiers", *keys)

    def active(self):
        if "active" not in states(self.frame):
            self.session.xdotool("search", "--sync", "--onlyvisible", "--pid",
                            str(self.process.pid), "windowactivate", "--sync")
        wait_for("the main window active", lambda: "active" in states(self.frame), 20)

    def click(self, node):
        """A click in the middle of `node`, as a user clicks a field before typing in it."""
        self.active()
        x, y, width, height = extents(node)
        self.session.xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2),
                             "click", "1")

    def next_key(self):
        """One step down the key list of the chosen diagram: its list opened, as a
        click opens it, and the next key taken with the keyboard."""
        key = labelled(self.frame, "Tonacja:")
        self.active()
        press(key)
        wait_for("the key's list open", lambda: "showing" in states(key[0]), 20)
        self.session.xdotool("key", "Down", "Return")
        wait_for("the key's list closed", lambda: "showing" not in states(key[0]), 20)

    def labels(self, box):
        """The texts of a message box, its icon left out."""
        return [label for label in find(box, "label", deepest=8) if label.name]

    def answer(self, title, button):
        """Presses `button` of the message box `title`; returns the box's text and the
        names of its buttons, in the order shown."""
        box = self.dialog(title)
        text = [label.name for label in self.labels(box)]
        buttons = find(box, "push button", deepest=8)
        names = [b.name for b in buttons]
        check(names.count(button) == 1, f"'{title}' has the buttons {names}")
        press(buttons[names.index(button)])
        return text, names

    def type_into_file_dialog(self, title, path):
        self.dialog(title)
        self.session.xdotool("type", "--delay", "20", path)
        self.session.xdotool("key", "Return")
        self.wait_dialogs_gone(title)

    def ended(self):
        """The program's status once it has ended by itself; it had no fault to
        report."""
        try:
            status = self.process.wait(30)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within 30 s")
        self.session.check_no_sanitizer_report()
        return status


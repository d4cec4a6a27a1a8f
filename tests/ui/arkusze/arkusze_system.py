"""Tonvera Arkusze as a teacher meets it: the real program under openbox on a private X display,
typed at with xdotool and read through the accessibility bus (AT-SPI), its files read back from
disk. One worksheet goes through a day's work:
- opened from the command line, changed in the editor, saved with Ctrl+S, opened again;
- exported with Ctrl+E through the file dialog as a PDF of the worksheet's paper, text and no
  pictures;
- a file with a wrong line refused by name and line, the open worksheet kept;
- closed with unsaved changes: "Anuluj" keeps the change, "Odrzuć" leaves the file as it was;
- killed after the autosave kept a change, which the next start offers back.
    arkusze_system.py <tonvera-arkusze>"""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from desktop_session import (Failure, Session, reach_from_here, run_test,  # noqa: E402
                             start_session_bus, wait_for)

SUFFIX = " — Tonvera Arkusze"
# Letter paper, so that a page drawn on the default A4 is told apart.
WORKSHEET = """tonvera-worksheet 1
title: Tryby w pudełkach
paper: letter
"Pentatoniczna moll" A --frets 5..8
Dorycka D --labels intervals --frets 9..13
Jońska G --three-per-string 1
"""
CAPTIONS = ["Pentatoniczna moll A — progi 5..8", "Dorycka D — progi 9..13, interwały",
            "Jońska G — 3 dźwięki na strunie od 1. stopnia"]
# The Jońska line is not a worksheet's: the scale has no such key.
BROKEN = """tonvera-worksheet 1
title: Zepsuty
Dorycka D
Jońska Q
"""
# One step down the key list from A, and from there.
SHARP = WORKSHEET.replace('moll" A ', 'moll" A# ')
FLAT = WORKSHEET.replace('moll" A ', 'moll" Bb ')
# The autosave writes within 30 s of a change; a busy machine gets a margin.
AUTOSAVE_SECONDS = 30 + 30


def main(program):
    with Session() as session:
        session.start_xvfb()
        session.start("openbox", ["openbox"])
        start_session_bus(session)
        reach_from_here(session)
        from atspi_nodes import application, check, find, labelled, one, press, states
        from gi.repository import GLib

        work = os.path.join(session.scratch, "work")
        os.mkdir(work)
        data = os.path.join(session.scratch, "data")
        autosave = os.path.join(data, "tonvera-arkusze", "autosave.tonvera")
        sheet = os.path.join(work, "tryby.tonvera")
        broken = os.path.join(work, "zepsuty.tonvera")
        pdf = os.path.join(work, "tryby.pdf")
        for path, text in [(sheet, WORKSHEET), (broken, BROKEN)]:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)

        def on_disk(path):
            with open(path, encoding="utf-8") as f:
                return f.read()

        class Window:
            """One run of the program, its main window and what it shows."""

            def __init__(self, *arguments):
                self.process = session.start_program(program, {
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "XDG_DATA_HOME": data}, arguments)
                self.app = application(session, self.process, "tonvera-arkusze")
                self.frame = wait_for("the main window", lambda: next(
                    (w for w in self.app if w is not None and w.getRoleName() == "frame"), None),
                    30)
                self.list = one(self.frame, "list", "Lista diagramów", deepest=12)

            def title(self):
                return self.frame.name

            def wait_title(self, title):
                wait_for(f"the title '{title}' (it reads '{self.title()}')",
                         lambda: self.title() == title, 20)

            def captions(self):
                return [item.name for item in self.list]

            def wait_captions(self, captions):
                wait_for(f"the diagrams {captions} (the list holds {self.captions()})",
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
                session.xdotool("key", "--clearmodifiers", *keys)

            def active(self):
                if "active" not in states(self.frame):
                    session.xdotool("search", "--sync", "--onlyvisible", "--pid",
                                    str(self.process.pid), "windowactivate", "--sync")
                wait_for("the main window active", lambda: "active" in states(self.frame), 20)

            def next_key(self):
                """One step down the key list of the chosen diagram: its list opened, as a
                click opens it, and the next key taken with the keyboard."""
                key = labelled(self.frame, "Tonacja:")
                self.active()
                press(key)
                wait_for("the key's list open", lambda: "showing" in states(key[0]), 20)
                session.xdotool("key", "Down", "Return")
                wait_for("the key's list closed", lambda: "showing" not in states(key[0]), 20)

            def answer(self, title, button):
                """Presses `button` of the message box `title`; returns the box's text and the
                names of its buttons, in the order shown."""
                box = self.dialog(title)
                text = [label.name for label in find(box, "label", deepest=8) if label.name]
                buttons = find(box, "push button", deepest=8)
                names = [b.name for b in buttons]
                check(names.count(button) == 1, f"'{title}' has the buttons {names}")
                press(buttons[names.index(button)])
                return text, names

            def type_into_file_dialog(self, title, path):
                self.dialog(title)
                session.xdotool("type", "--delay", "20", path)
                session.xdotool("key", "Return")
                self.wait_dialogs_gone(title)

            def ended(self):
                """The program's status once it has ended by itself; it had no fault to
                report."""
                try:
                    status = self.process.wait(30)
                except subprocess.TimeoutExpired:
                    raise Failure("the program did not end within 30 s")
                session.check_no_sanitizer_report()
                return status

        # A first start: no work left behind, so no question before the file is opened (the
        # title would be another's while a dialog waited).
        window = Window(sheet)
        window.wait_title("tryby.tonvera" + SUFFIX)
        window.wait_captions(CAPTIONS)
        shown = [w.name for w, s in window.windows() if "showing" in s]
        check(not shown, f"a clean start shows {shown}")

        # A change of key marks the title; Ctrl+S writes exactly that change.
        window.next_key()
        changed = ["Pentatoniczna moll A# — progi 5..8"] + CAPTIONS[1:]
        window.wait_captions(changed)
        window.wait_title("tryby.tonvera*" + SUFFIX)
        window.keys("ctrl+s")
        window.wait_title("tryby.tonvera" + SUFFIX)
        check(on_disk(sheet) == SHARP, f"saved as:\n{on_disk(sheet)}")

        # The page exported as a PDF: the worksheet's Letter paper, its words as text, drawn
        # without pictures.
        window.keys("ctrl+e")
        window.type_into_file_dialog("Eksportuj do PDF", pdf)

        def pdf_tool(*command):
            done = subprocess.run([pdf if word == "PDF" else word for word in command],
                                  capture_output=True, text=True, check=False)
            return done.stdout if done.returncode == 0 else None

        info = wait_for("the PDF written whole", lambda: pdf_tool("pdfinfo", "PDF"), 30)
        check("\nPages:           1\n" in info and
              "\nPage size:       612 x 792 pts (letter)\n" in info, f"pdfinfo:\n{info}")
        text = pdf_tool("pdftotext", "PDF", "-")
        for words in ["Tryby w pudełkach", "Pentatoniczna moll", "Dorycka", "Jońska"]:
            check(text is not None and words in text, f"'{words}' is not text in the PDF:\n{text}")
        images = (pdf_tool("pdfimages", "-list", "PDF") or "").splitlines()
        # Two lines of header, then one a picture.
        check(len(images) == 2, "pictures in the PDF:\n" + "\n".join(images))

        # Nothing left unsaved: Ctrl+Q ends the program without a question.
        window.keys("ctrl+q")
        check(window.ended() == 0, f"status {window.process.returncode} after Ctrl+Q")

        # Opened again, the change is there.
        window = Window(sheet)
        window.wait_title("tryby.tonvera" + SUFFIX)
        window.wait_captions(changed)
        check(labelled(window.frame, "Tonacja:").name == "A#", "the key shown is not A#")

        # A file with a wrong line: a message names the line, and the worksheet stays open.
        window.keys("ctrl+o")
        window.type_into_file_dialog("Otwórz arkusz", broken)
        text, _ = window.answer("Tonvera Arkusze", "OK")
        check(any("„zepsuty.tonvera”" in t and "Wiersz 4:" in t for t in text),
              f"the message about the wrong file reads {text}")
        window.wait_dialogs_gone()
        window.wait_title("tryby.tonvera" + SUFFIX)
        window.wait_captions(changed)

        # Closing with a change: the question, which "Anuluj" answers by keeping the change.
        window.next_key()
        flat = ["Pentatoniczna moll Bb — progi 5..8"] + CAPTIONS[1:]
        window.wait_captions(flat)
        window.wait_title("tryby.tonvera*" + SUFFIX)
        window.keys("ctrl+q")
        text, names = window.answer("Tonvera Arkusze", "Anuluj")
        check(sorted(names) == ["Anuluj", "Odrzuć", "Zapisz"], f"the question offers {names}")
        check(any("niezapisane zmiany" in t for t in text), f"the question reads {text}")
        window.wait_dialogs_gone()
        session.check_running(window.process, "program")
        check(window.title() == "tryby.tonvera*" + SUFFIX and window.captions() == flat,
              f"after Anuluj: '{window.title()}', {window.captions()}")
        # "Odrzuć" ends the program and leaves the file as it was saved.
        window.keys("ctrl+q")
        window.answer("Tonvera Arkusze", "Odrzuć")
        check(window.ended() == 0, f"status {window.process.returncode} after Odrzuć")
        check(on_disk(sheet) == SHARP, f"after Odrzuć the file reads:\n{on_disk(sheet)}")

        # A change kept by the autosave survives the program's death.
        window = Window(sheet)
        window.wait_captions(changed)
        window.next_key()
        window.wait_captions(flat)
        wait_for("the autosave", lambda: os.path.exists(autosave) and on_disk(autosave) == FLAT,
                 AUTOSAVE_SECONDS, interval=0.5)
        window.process.send_signal(signal.SIGKILL)
        window.process.wait(30)

        # The next start offers it back, and taking it brings the change, as work not saved.
        window = Window()
        text, names = window.answer("Tonvera Arkusze", "Przywróć")
        check(sorted(names) == ["Odrzuć", "Przywróć"], f"the recovery offers {names}")
        check(any("Przywrócić" in t for t in text), f"the recovery reads {text}")
        window.wait_dialogs_gone()
        window.wait_captions(flat)
        window.wait_title("Bez nazwy*" + SUFFIX)
        # Discarded at the end, the kept work is gone: the start after is a clean one.
        window.keys("ctrl+q")
        window.answer("Tonvera Arkusze", "Odrzuć")
        check(window.ended() == 0, f"status {window.process.returncode} after Odrzuć")
        check(not os.path.exists(autosave), "the discarded work is still kept")
        window = Window(sheet)
        window.wait_title("tryby.tonvera" + SUFFIX)
        shown = [w.name for w, s in window.windows() if "showing" in s]
        check(not shown, f"a clean start shows {shown}")
        window.keys("ctrl+q")
        check(window.ended() == 0, f"status {window.process.returncode} after Ctrl+Q")
    print("PASS: opened, changed, saved, exported, refused, asked, recovered as a user sees it")


if __name__ == "__main__":
    run_test(main)

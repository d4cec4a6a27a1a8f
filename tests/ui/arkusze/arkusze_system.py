"""Tonvera Arkusze as a teacher meets it: the real program under openbox on a private X display,
typed at with xdotool and read through the accessibility bus (AT-SPI), its files read back from
disk. One worksheet goes through a day's work:
- opened from the command line, changed in the editor, saved with Ctrl+S, opened again;
- exported with Ctrl+E, typed in the title's field (where a line edit would take it as "end of
  line"), through the file dialog as a PDF of the worksheet's paper, text and no pictures;
- a file with a wrong line refused by name and line, the open worksheet kept;
- closed with unsaved changes: "Anuluj" keeps the change, "Odrzuć" leaves the file as it was;
- killed after the autosave kept a change, which the next start offers back.
    arkusze_system.py <tonvera-arkusze>"""

import os
import signal
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from desktop_session import Session, run_test, start_accessible_desktop, wait_for  # noqa: E402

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
# One step down the key list from A (a letter's natural, then its flat, then its sharp), and
# from there.
FLAT = WORKSHEET.replace('moll" A ', 'moll" Ab ')
SHARP = WORKSHEET.replace('moll" A ', 'moll" A# ')
# The autosave writes within 30 s of a change; a busy machine gets a margin.
AUTOSAVE_SECONDS = 30 + 30


def main(program):
    with Session() as session:
        start_accessible_desktop(session)
        from arkusze_desktop import SUFFIX, Window, check, labelled, pdf_tool, states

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

        def start(*arguments):
            return Window(session, program, {"XDG_DATA_HOME": data}, *arguments)

        def on_disk(path):
            with open(path, encoding="utf-8") as f:
                return f.read()

        # A first start: no work left behind, so no question before the file is opened (the
        # title would be another's while a dialog waited).
        window = start(sheet)
        window.wait_title("tryby.tonvera" + SUFFIX)
        window.wait_captions(CAPTIONS)
        shown = [w.name for w, s in window.windows() if "showing" in s]
        check(not shown, f"a clean start shows {shown}")

        # A change of key marks the title; Ctrl+S writes exactly that change.
        window.next_key()
        changed = ["Pentatoniczna moll Ab — progi 5..8"] + CAPTIONS[1:]
        window.wait_captions(changed)
        window.wait_title("tryby.tonvera*" + SUFFIX)
        window.keys("ctrl+s")
        window.wait_title("tryby.tonvera" + SUFFIX)
        check(on_disk(sheet) == FLAT, f"saved as:\n{on_disk(sheet)}")

        # The page exported as a PDF: the worksheet's Letter paper, its words as text, drawn
        # without pictures. Ctrl+E reaches the export from the title's field too.
        title = labelled(window.frame, "Tytuł:")
        window.click(title)
        wait_for("the title's field focused", lambda: "focused" in states(title), 20)
        window.keys("ctrl+e")
        window.type_into_file_dialog("Eksportuj do PDF", pdf)

        info = wait_for("the PDF written whole", lambda: pdf_tool(pdf, "pdfinfo", "PDF"), 30)
        check("\nPages:           1\n" in info and
              "\nPage size:       612 x 792 pts (letter)\n" in info, f"pdfinfo:\n{info}")
        text = pdf_tool(pdf, "pdftotext", "PDF", "-")
        for words in ["Tryby w pudełkach", "Pentatoniczna moll", "Dorycka", "Jońska"]:
            check(text is not None and words in text, f"'{words}' is not text in the PDF:\n{text}")
        images = (pdf_tool(pdf, "pdfimages", "-list", "PDF") or "").splitlines()
        # Two lines of header, then one a picture.
        check(len(images) == 2, "pictures in the PDF:\n" + "\n".join(images))

        # Nothing left unsaved: Ctrl+Q ends the program without a question.
        window.keys("ctrl+q")
        check(window.ended() == 0, f"status {window.process.returncode} after Ctrl+Q")

        # Opened again, the change is there.
        window = start(sheet)
        window.wait_title("tryby.tonvera" + SUFFIX)
        window.wait_captions(changed)
        check(labelled(window.frame, "Tonacja:").name == "Ab", "the key shown is not Ab")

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
        sharp = ["Pentatoniczna moll A# — progi 5..8"] + CAPTIONS[1:]
        window.wait_captions(sharp)
        window.wait_title("tryby.tonvera*" + SUFFIX)
        window.keys("ctrl+q")
        text, names = window.answer("Tonvera Arkusze", "Anuluj")
        check(sorted(names) == ["Anuluj", "Odrzuć", "Zapisz"], f"the question offers {names}")
        check(any("niezapisane zmiany" in t for t in text), f"the question reads {text}")
        window.wait_dialogs_gone()
        session.check_running(window.process, "program")
        check(window.title() == "tryby.tonvera*" + SUFFIX and window.captions() == sharp,
              f"after Anuluj: '{window.title()}', {window.captions()}")
        # "Odrzuć" ends the program and leaves the file as it was saved.
        window.keys("ctrl+q")
        window.answer("Tonvera Arkusze", "Odrzuć")
        check(window.ended() == 0, f"status {window.process.returncode} after Odrzuć")
        check(on_disk(sheet) == FLAT, f"after Odrzuć the file reads:\n{on_disk(sheet)}")

        # A change kept by the autosave survives the program's death.
        window = start(sheet)
        window.wait_captions(changed)
        window.next_key()
        window.wait_captions(sharp)
        wait_for("the autosave", lambda: os.path.exists(autosave) and on_disk(autosave) == SHARP,
                 AUTOSAVE_SECONDS, interval=0.5)
        window.process.send_signal(signal.SIGKILL)
        window.process.wait(30)

        # The next start offers it back, naming its file, and taking it brings the change, as
        # work not yet saved to that file.
        window = start()
        text, names = window.answer("Tonvera Arkusze", "Przywróć")
        check(sorted(names) == ["Odrzuć", "Przywróć"], f"the recovery offers {names}")
        check(any("Przywrócić" in t and "„tryby.tonvera”" in t for t in text),
              f"the recovery reads {text}")
        window.wait_dialogs_gone()
        window.wait_captions(sharp)
        window.wait_title("tryby.tonvera*" + SUFFIX)
        # Discarded at the end, the kept work is gone: the start after is a clean one.
        window.keys("ctrl+q")
        window.answer("Tonvera Arkusze", "Odrzuć")
        check(window.ended() == 0, f"status {window.process.returncode} after Odrzuć")
        check(not os.path.exists(autosave), "the discarded work is still kept")
        window = start(sheet)
        window.wait_title("tryby.tonvera" + SUFFIX)
        shown = [w.name for w, s in window.windows() if "showing" in s]
        check(not shown, f"a clean start shows {shown}")
        window.keys("ctrl+q")
        check(window.ended() == 0, f"status {window.process.returncode} after Ctrl+Q")
    print("PASS: opened, changed, saved, exported, refused, asked, recovered as a user sees it")


if __name__ == "__main__":
    run_test(main)

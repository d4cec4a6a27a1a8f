"""A handout made in Tonvera Arkusze as a teacher makes it, on the private desktop of
arkusze_system.py: a paragraph added with Ctrl+Shift+T and typed in its field, a new page with
Ctrl+Return and a diagram after it with Ctrl+Shift+N, all from the keyboard; saved as a file of
version 2 that holds them; exported with Ctrl+E as a PDF of two pages; then every step undone,
so that the worksheet is the file opened again and Ctrl+Q asks nothing.
    arkusze_handout_system.py <tonvera-arkusze>"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from desktop_session import Session, run_test, start_accessible_desktop, wait_for  # noqa: E402

WORKSHEET = """tonvera-worksheet 1
title: Lekcja
paper: a4
Dorycka D --frets 5..9
"""
CAPTIONS = ["Dorycka D — progi 5..9"]
TYPED = "Zagraj gamy dwa razy"


def main(program):
    with Session() as session:
        start_accessible_desktop(session)
        from arkusze_desktop import SUFFIX, Window, check, labelled, pdf_tool, states

        work = os.path.join(session.scratch, "work")
        os.mkdir(work)
        sheet = os.path.join(work, "lekcja.tonvera")
        pdf = os.path.join(work, "lekcja.pdf")
        with open(sheet, "w", encoding="utf-8") as f:
            f.write(WORKSHEET)

        window = Window(session, program, {"XDG_DATA_HOME": os.path.join(session.scratch, "data")},
                        sheet)
        window.wait_title("lekcja.tonvera" + SUFFIX)
        window.wait_captions(CAPTIONS)

        # A paragraph after the chosen diagram: its field takes the keyboard, its placeholder
        # chosen, so what is typed replaces it.
        window.keys("ctrl+shift+t")
        field = labelled(window.frame, "Tekst:")
        wait_for("the paragraph's field focused", lambda: "focused" in states(field), 20)
        session.xdotool("type", "--delay", "20", TYPED)
        with_text = CAPTIONS + ["Tekst: " + TYPED]
        window.wait_captions(with_text)

        # A new page and a diagram on it, from the keyboard, the field still holding it.
        window.keys("ctrl+Return")
        window.wait_captions(with_text + ["— nowa strona —"])
        window.keys("ctrl+shift+n")
        window.wait_captions(with_text + ["— nowa strona —", "Jońska D — progi 5..9"])
        window.wait_title("lekcja.tonvera*" + SUFFIX)

        # Saved: version 2, each item a line in its order.
        window.keys("ctrl+s")
        window.wait_title("lekcja.tonvera" + SUFFIX)
        with open(sheet, encoding="utf-8") as f:
            saved = f.read()
        check(saved == "tonvera-worksheet 2\ntitle: Lekcja\npaper: a4\nDorycka D --frets 5..9\n"
              f"text: {TYPED}\n---\nJońska D --frets 5..9\n", f"saved as:\n{saved}")

        # Exported: both pages in one PDF, the paragraph as text on the first.
        window.keys("ctrl+e")
        window.type_into_file_dialog("Eksportuj do PDF", pdf)

        info = wait_for("the PDF written whole", lambda: pdf_tool(pdf, "pdfinfo", "PDF"), 30)
        check("\nPages:           2\n" in info, f"pdfinfo:\n{info}")
        first = pdf_tool(pdf, "pdftotext", "-f", "1", "-l", "1", "PDF", "-") or ""
        second = pdf_tool(pdf, "pdftotext", "-f", "2", "-l", "2", "PDF", "-") or ""
        check(TYPED in first and "Imię i nazwisko" in first and "1/2" in first,
              f"the first page reads:\n{first}")
        check("Imię i nazwisko" not in second and "2/2" in second,
              f"the second page reads:\n{second}")

        # Undone step by step to the file as it was opened; undone past the save, it is a
        # change again, and undone to the start it is the file's own worksheet.
        for captions in [with_text + ["— nowa strona —"], with_text, CAPTIONS + ["Tekst: Nowy akapit"],
                         CAPTIONS]:
            window.keys("ctrl+z")
            window.wait_captions(captions)
        window.wait_title("lekcja.tonvera*" + SUFFIX)
        window.keys("ctrl+shift+z", "ctrl+shift+z", "ctrl+shift+z", "ctrl+shift+z")
        window.wait_captions(with_text + ["— nowa strona —", "Jońska D — progi 5..9"])
        window.wait_title("lekcja.tonvera" + SUFFIX)
        window.keys("ctrl+q")
        check(window.ended() == 0, f"status {window.process.returncode} after Ctrl+Q")
    print("PASS: a paragraph, a page and a diagram added, saved, exported on two pages, undone")


if __name__ == "__main__":
    run_test(main)

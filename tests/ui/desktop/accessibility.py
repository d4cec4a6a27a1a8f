"""The window as a screen reader meets it: the program under openbox with a private session bus
and accessibility bus, read and driven through AT-SPI (pyatspi) as Orca does.
    accessibility.py <tonvera>"""

import os
import stat
import time

from desktop_session import Session, reach_from_here, run_test, start_session_bus, wait_for

# Standard tuning, from the lowest string (6) to the highest (1), and the chromatic names the
# window uses.
NOTES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "H"]
OPEN_STRINGS = ["E", "A", "D", "G", "H", "E"]
FRETS = range(0, 13)


def positions(notes):
    """How many string-and-fret places, frets 0 to 12, sound one of `notes`."""
    return sum(1 for string in OPEN_STRINGS for fret in FRETS
               if NOTES[(NOTES.index(string) + fret) % 12] in notes)


def main(program):
    with Session() as session:
        session.start_xvfb()
        session.start("openbox", ["openbox"])
        start_session_bus(session)
        # The mail program the desktop would start for a mailto: link writes down what it got.
        tools = os.path.join(session.scratch, "bin")
        os.mkdir(tools)
        opened = os.path.join(session.scratch, "opened")
        for name in ("xdg-open", "xdg-email"):
            path = os.path.join(tools, name)
            with open(path, "w") as script:
                script.write(f'#!/bin/sh\necho "$@" >> "{opened}"\n')
            os.chmod(path, stat.S_IRWXU)
        process = session.start_program(program, {
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "PATH": tools + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")})

        reach_from_here(session)
        import pyatspi
        from atspi_nodes import application, check, extents, find, one, press, states

        app = application(session, process, "tonvera")

        frame = wait_for("the main window", lambda: app.childCount and app[0], 30)
        bar = find(frame, "menu bar")[0]

        # The three-column menu: every item where it is drawn.
        skala = one(bar, "menu item", "Skala")
        press(skala)
        menu = skala[0]
        wait_for("the Skala menu on screen", lambda: "showing" in states(menu), 20)
        mx, my, mw, mh = extents(menu)
        items = [i for i in menu if i.getRoleName() == "menu item"]
        check(len(items) == 62, f"{len(items)} scale items")
        boxes = {}
        for item in items:
            x, y, w, h = extents(item)
            boxes[item.name] = (x, y, w, h)
            check(mx <= x and x + w <= mx + mw and my <= y and y + h <= my + mh,
                  f"'{item.name}' at {(x, y, w, h)}, outside the menu at {(mx, my, mw, mh)}")
            hit = menu.queryComponent().getAccessibleAtPoint(x + w // 2, y + h // 2,
                                                              pyatspi.DESKTOP_COORDS)
            check(hit is not None and hit.name == item.name,
                  f"at the middle of '{item.name}' the menu has '{hit and hit.name}'")
        # Each column starts at the menu's top, left to right.
        heads = [boxes[name] for name in ("Dur", "Whole Tone", "Arabska")]
        check(heads[0][0] < heads[1][0] < heads[2][0] and len({h[1] for h in heads}) == 1,
              f"column heads at {heads}")
        names = list(boxes)
        for a in range(len(names)):
            for b in range(a + 1, len(names)):
                (ax, ay, aw, ah), (bx, by, bw, bh) = boxes[names[a]], boxes[names[b]]
                check(ax + aw <= bx or bx + bw <= ax or ay + ah <= by or by + bh <= ay,
                      f"'{names[a]}' and '{names[b]}' overlap")

        def result(caption):
            label = one(frame, "label", caption)
            targets = [r.getTarget(0) for r in label.getRelationSet()
                       if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
            check(len(targets) == 1, f"'{caption}' labels {len(targets)} labels")
            back = [r.getTarget(0) for r in targets[0].getRelationSet()
                    if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
            check([t.name for t in back] == [caption],
                  f"the label '{caption}' names is labelled by {[t.name for t in back]}")
            return targets[0]

        # Before any choice the results are empty, not named after their captions.
        for caption in ("skala:", "tonacja:", "interwały:", "dźwięki:"):
            empty = result(caption).name
            check(empty == "", f"the empty result beside '{caption}' reads '{empty}'")

        # A reader keeps the "visible" state it was told of: it must hear every change.
        from gi.repository import GLib
        told = []

        def on_visible(event):
            if event.source.getRoleName() == "push button":
                told.append((event.source.name.split(",")[0], event.detail1))

        pyatspi.Registry.registerEventListener(on_visible, "object:state-changed:visible")

        def wait_told(what, condition, seconds=20):
            def pumped():
                while GLib.MainContext.default().iteration(False):
                    pass
                return condition()
            wait_for(what, pumped, seconds)

        # Qt learns of the new listener from the registry a moment later.
        time.sleep(1)

        # The results, each read with its caption, and what a choice changes.
        press(one(menu, "menu item", "Moll"))
        tonacja = one(bar, "menu item", "Tonacja")
        press(tonacja)
        press(one(tonacja[0], "menu item", "A"))

        # A minor: A C E, steps 3 and 4 semitones.
        wait_for("the key's label", lambda: result("tonacja:").name == "A", 20)
        check(result("skala:").name == "Moll", f"skala: '{result('skala:').name}'")
        check(result("dźwięki:").name.split() == ["A", "C", "E"],
              f"dźwięki: '{result('dźwięki:').name}'")

        # Exactly the buttons on screen are showing, the roots marked.
        def buttons():
            return [b for b in find(frame, "push button") if "showing" in states(b)]

        expected = positions({"A", "C", "E"})
        wait_for(f"{expected} note buttons showing", lambda: len(buttons()) == expected, 20)
        wait_told(f"{expected} buttons told visible",
                  lambda: sorted(told) == sorted((n, 1) for n in ("A", "C", "E")
                                                 for _ in range(positions({n}))))
        del told[:]
        for button in buttons():
            note = button.name.split(",")[0]
            check(note in ("A", "C", "E"), f"'{button.name}' shown for A minor")
            root = note == "A"
            check((button.description == "tonika") == root and
                  ("selected" in states(button)) == root,
                  f"'{button.name}': description '{button.description}', "
                  f"states {sorted(states(button))}")

        # A button's action re-roots the scale: C minor, C D# G.
        c_button = next(b for b in buttons() if b.name.startswith("C,"))
        press(c_button)
        wait_for("C as the key", lambda: result("tonacja:").name == "C", 20)
        wait_for("the notes of C minor showing", lambda: {
            b.name.split(",")[0] for b in buttons()} == {"C", "D#", "G"}, 20)
        check(all((b.description == "tonika") == b.name.startswith("C,") for b in buttons()),
              "the roots are not the C buttons after re-rooting")
        # C stays; A and E go, D# and G come.
        changed = sorted([(n, 0) for n in ("A", "E") for _ in range(positions({n}))] +
                         [(n, 1) for n in ("D#", "G") for _ in range(positions({n}))])
        wait_told("the changes told", lambda: sorted(told) == changed)

        # "O programie..." returns at once and leaves the dialog open. An action that waited for
        # the dialog to close would get no reply, and press would fail.
        program_menu = one(bar, "menu item", "Program")
        press(program_menu)
        press(one(program_menu[0], "menu item", "O programie..."))
        about = wait_for("the About dialog", lambda: [
            w for w in app if w is not None and w.name == "O programie..." and
            "showing" in states(w)], 20)[0]
        link = one(about, "link", "kontakt@tonvera.example")
        press(link)
        wait_for("the mail program", lambda: os.path.exists(opened), 20)
        with open(opened) as f:
            got = f.read().split()
        check(got == ["mailto:kontakt@tonvera.example"], f"the mail program got {got}")
        session.check_running(process, "program")
        session.stop_program()
        session.check_no_sanitizer_report()
    print("PASS: menu extents, labels, note buttons, About and its link through AT-SPI")


if __name__ == "__main__":
    run_test(main)

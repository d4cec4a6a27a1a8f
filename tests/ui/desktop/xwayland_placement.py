"""The program through weston's Xwayland, a window manager that places windows itself, reports
no frame and tells Qt a wrong place: the "Skala" menu must still open under its title and the
About dialog keep its size.
    xwayland_placement.py <tonvera>"""

import re
import subprocess
import time

from desktop_session import Failure, Session, run_test, wait_for

# Where the "Skala" menu opens, from the client area's top-left corner, under openbox, which
# honours and reports every place: under the title, below the menu bar.
MENU_OFFSET = (63, 18)
# Qt programs that never move themselves already open their menus up to this far off under
# weston's Xwayland, which reports windows' places late.
TOLERANCE = 30
# The About dialog's client area under openbox: the designed 281 x 168 frame less its borders.
ABOUT_CLIENT = (279, 147)


def run(env, *command):
    return subprocess.run(command, env=env, capture_output=True, text=True, timeout=30).stdout


def windows(env):
    """(name, width, height, x, y) of every window below the root, x and y on the root."""
    tree = run(env, "xwininfo", "-root", "-tree")
    return [(m[1], int(m[2]), int(m[3]), int(m[4]), int(m[5])) for m in re.finditer(
        r'0x[0-9a-f]+ "([^"]*)":.*?(\d+)x(\d+)[+-]-?\d+[+-]-?\d+ +\+(-?\d+)\+(-?\d+)', tree)]


def only(found, what, env):
    if len(found) != 1:
        raise Failure(f"{what}: {len(found)} windows; windows: {windows(env)}")
    return found[0]


def main(program):
    with Session() as session:
        session.start_xvfb()
        outer = dict(session.env)  # weston's own window, where the pointer and keys go
        session.start_weston("x11-backend.so", xwayland=True)
        display = session.xwayland_display()
        inner = dict(session.env, DISPLAY=display)
        process = session.start_program(program, {"DISPLAY": display, "QT_QPA_PLATFORM": "xcb"})

        def main_window():
            session.check_running(process, "program")
            return [w for w in windows(inner) if w[0] == "Tonvera" and w[1:3] == (992, 297)]

        wait_for("the main window", main_window, 60)

        def menu():
            return [w for w in windows(inner) if w[0] == "tonvera" and w[2] > 300]

        # The menu opens from the keyboard: weston's x11 backend passes keys on at once, while it
        # misses pointer moves into its window. On a busy machine the keys may come before the
        # window takes input: tried again with more patience.
        for patience in (5, 10, 15):
            # weston may still move the window a moment after mapping it.
            time.sleep(1)
            _, _, _, x, y = only(main_window(), "the main window", inner)
            run(outer, "xdotool", "key", "alt+s")
            try:
                wait_for("the Skala menu", menu, patience)
                break
            except Failure:
                run(outer, "xdotool", "key", "Escape")
        _, _, _, mx, my = only(wait_for("the Skala menu", menu, 1), "the Skala menu", inner)
        off = (mx - x - MENU_OFFSET[0], my - y - MENU_OFFSET[1])
        if max(abs(off[0]), abs(off[1])) > TOLERANCE:
            raise Failure(f"the Skala menu opened at {mx},{my}, {off} from under its title "
                          f"(client area at {x},{y})")

        def about():
            session.check_running(process, "program")
            return [w for w in windows(inner) if w[0] == "O programie..."]

        run(outer, "xdotool", "key", "Escape")
        for patience in (1, 2, 4):
            time.sleep(0.5)
            run(outer, "xdotool", "key", "alt+p")
            time.sleep(patience)
            run(outer, "xdotool", "key", "o")
            try:
                wait_for("the About dialog", about, 5 * patience)
                break
            except Failure:
                run(outer, "xdotool", "key", "Escape", "Escape")
        wait_for("the About dialog", about, 1)
        time.sleep(1)
        _, width, height, _, _ = only(about(), "the About dialog", inner)
        if width < ABOUT_CLIENT[0] or height < ABOUT_CLIENT[1]:
            raise Failure(f"the About dialog's client area is {width} x {height}, smaller than "
                          f"{ABOUT_CLIENT[0]} x {ABOUT_CLIENT[1]}")
        session.check_running(process, "program")
        session.stop_program()
        session.check_no_sanitizer_report()
    print(f"PASS: menu {off} from under its title, About {width} x {height}")


if __name__ == "__main__":
    run_test(main)

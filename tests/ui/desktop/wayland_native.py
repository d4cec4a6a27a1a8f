"""The program on a Wayland desktop: under a headless weston, with no X server at all, the window
opens through Qt's own Wayland platform plugin, says nothing on its error output, and the screen
shows the neck picture.
    wayland_native.py <tonvera>"""

import time

from desktop_session import Failure, Session, run_test, wait_for
from png_pixels import read_png


def wood_pixels(path):
    """How many pixels have the colour of the neck picture's rosewood, a dark red-brown; weston's
    grey background, its dark panel and the window's light-grey chrome have none of it."""
    _, _, rows = read_png(path)
    count = 0
    for row in rows:
        for i in range(0, len(row), 3):
            r, g, b = row[i], row[i + 1], row[i + 2]
            if 35 <= r <= 160 and r - b >= 18 and g * 10 <= r * 9 and b * 10 <= r * 8:
                count += 1
    return count


# The fretboard fills about 870 x 120 pixels of the picture; frets, strings, inlays and the
# note buttons cover part of it.
ENOUGH_WOOD = 40000


def main(program):
    with Session() as session:
        session.start_weston("headless-backend.so")
        empty = wood_pixels(session.screenshot())
        if empty >= ENOUGH_WOOD // 10:
            raise Failure(f"the empty desktop already has {empty} wood-coloured pixels")
        process = session.start_program(program, {"QT_QPA_PLATFORM": "wayland",
                                                  "WAYLAND_DISPLAY": session.wayland_socket})

        def picture_shown():
            session.check_running(process, "program")
            return wood_pixels(session.screenshot()) >= ENOUGH_WOOD

        wait_for("the neck picture on the screen", picture_shown, 60, interval=1)
        time.sleep(0.5)
        session.check_running(process, "program")
        log = session.stop_program()
        if log.strip():
            raise Failure(f"the program wrote on its error output:\n{log}")
    print("PASS: native Wayland window with the neck picture")


if __name__ == "__main__":
    run_test(main)

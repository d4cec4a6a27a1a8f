"""Tonvera Arkusze's "Zagraj" and "Zatrzymaj" heard through a real sound server: the program under
openbox on a private X display, pressed through the accessibility bus, playing to a PulseAudio
daemon of the test's own whose null sink parec records.
- "Zagraj" plays the chosen diagram's scale, sample for sample as tonvera-sheet --wav renders
  it, and aubio hears its notes.
- "Zatrzymaj" stops it at once: nothing is heard after the press.
- A chord box chosen, "Zagraj" strums it as tonvera-sheet --wav renders it, and its tones ring.
- With no server listening, "Zagraj" shows a message that says why, and the window goes on.
    arkusze_sound.py <tonvera-arkusze> <tonvera-sheet> <SoundFont>"""

import os
import socket
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "desktop"))
sys.path.insert(0, os.path.join(here, "..", "..", "sound"))
from desktop_session import Session, run_test, start_accessible_desktop, wait_for  # noqa: E402
from heard_back import (RATE, Recording, SoundServer, rendered, sounding,  # noqa: E402
                        unlike_chord, unlike_played, unlike_scale)

# The second diagram is the one played: the chosen one, not the first.
CAPTIONS = ["Pentatoniczna moll A — progi 5..8", "Dorycka D — progi 9..13", "Akord C"]
WORKSHEET = """tonvera-worksheet 2
title: Do zagrania
"Pentatoniczna moll" A --frets 5..8
Dorycka D --frets 9..13
--chord-box C
"""
# What the null sink adds to a stop: its latency and a busy machine's late wake-up. The press
# returns once the player has stopped and dropped what the server held.
STOP_MARGIN = 0.5


def main(arguments):
    program, sheet, soundfont = arguments
    with Session() as session:
        start_accessible_desktop(session)
        from arkusze_desktop import Window, check, labelled, one, press, states

        pulse = os.path.join(session.scratch, "pulse")
        os.mkdir(pulse)
        server = SoundServer(pulse)
        try:
            path = os.path.join(session.scratch, "granie.tonvera")
            with open(path, "w", encoding="utf-8") as f:
                f.write(WORKSHEET)
            env = {"XDG_DATA_HOME": os.path.join(session.scratch, "data"),
                   "TONVERA_SOUNDFONT": soundfont, "PULSE_SERVER": server.env["PULSE_SERVER"],
                   "PULSE_CLIENTCONFIG": server.env["PULSE_CLIENTCONFIG"]}
            window = Window(session, program, env, path)
            window.wait_captions(CAPTIONS)
            # The list has the keyboard from the start: Down chooses the second diagram.
            window.keys("Down")
            wait_for("the second diagram chosen", lambda: labelled(
                window.frame, "Tonacja:").name == "D", 20)
            play = one(window.frame, "push button", "Zagraj wybrany diagram", deepest=12)
            stop = one(window.frame, "push button", "Zatrzymaj granie", deepest=12)
            check("enabled" not in states(stop), "Zatrzymaj is offered before anything plays")

            def playing():
                return "enabled" in states(stop)

            # Played to the end: every sample --wav renders at the same (default) tempo, and
            # the notes of D Dorian up and down.
            played = sounding(rendered(sheet, soundfont, "Dorycka", "D"))
            recording = Recording(server)
            press(play)
            wait_for("Zatrzymaj offered while it plays", playing, 20)
            wait_for("the end of the scale", lambda: not playing(), 60)
            time.sleep(1.0)
            heard = sounding(recording.stop())
            lag, problem = unlike_played(heard, played)
            check(problem is None, f"to the end: {problem}")
            check(abs(lag + len(heard) - len(played)) <= RATE // 100,
                  f"to the end: {len(heard) / RATE:.2f} s heard after {lag / RATE:.2f} s not "
                  f"recorded, {len(played) / RATE:.2f} s played")
            problem = unlike_scale(heard, "Dorycka", "D", session.scratch)
            check(problem is None, f"to the end: {problem}")

            # Stopped after a second and a half: what is heard is the start of the scale, and
            # no longer than from the press of "Zagraj" to the return of "Zatrzymaj".
            recording = Recording(server)
            pressed = time.monotonic()
            press(play)
            wait_for("Zatrzymaj offered while it plays", playing, 20)
            time.sleep(1.5)
            press(stop)
            stopped = time.monotonic() - pressed
            wait_for("Zatrzymaj withdrawn once stopped", lambda: not playing(), 20)
            check("enabled" in states(play), "Zagraj is not offered again after Zatrzymaj")
            time.sleep(1.5)
            heard = sounding(recording.stop())
            check(0.2 < len(heard) / RATE <= stopped + STOP_MARGIN,
                  f"stopped {stopped:.2f} s after Zagraj: {len(heard) / RATE:.2f} s heard")
            _, problem = unlike_played(heard, played)
            check(problem is None, f"stopped: {problem}")

            # The chord box after it: strummed and held as --wav renders it, its five tones
            # ringing (open C, x32010: C3 E3 G3 C4 E4).
            window.keys("Down")
            symbol = one(window.frame, "text", "Symbol akordu", deepest=14)
            wait_for("the chord box chosen",
                     lambda: symbol.queryText().getText(0, -1) == "C", 20)
            played = sounding(rendered(sheet, soundfont, None, None, words=["--chord-box", "C"]))
            recording = Recording(server)
            press(play)
            wait_for("Zatrzymaj offered while the chord rings", playing, 20)
            wait_for("the end of the chord", lambda: not playing(), 60)
            time.sleep(1.0)
            heard = sounding(recording.stop())
            _, problem = unlike_played(heard, played)
            check(problem is None, f"the chord: {problem}")
            problem = unlike_chord(heard, [48, 52, 55, 60, 64])
            check(problem is None, f"the chord: {problem}")
            window.keys("ctrl+q")
            check(window.ended() == 0, f"status {window.process.returncode} after Ctrl+Q")
        finally:
            server.kill()

        # A server's address where nothing listens: a socket bound, never listened on.
        deaf = os.path.join(session.scratch, "deaf")
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        listener.bind(deaf)
        try:
            window = Window(session, program, dict(env, PULSE_SERVER="unix:" + deaf), path)
            window.wait_captions(CAPTIONS)
            press(one(window.frame, "push button", "Zagraj wybrany diagram", deepest=12))
            box = window.dialog("Zagraj")
            text = [label.name for label in window.labels(box)]
            check(any(t.startswith("Nie można zagrać skali: ") and "serwerem dźwięku" in t
                      for t in text), f"the message reads {text}")
            # Dismissed with the keyboard, the window takes the next key: Ctrl+D duplicates.
            window.session.xdotool("key", "Return")
            window.wait_dialogs_gone()
            window.keys("ctrl+d")
            window.wait_captions(CAPTIONS[:1] + CAPTIONS)
            window.keys("ctrl+z")
            window.wait_title("granie.tonvera — Tonvera Arkusze")
            window.keys("ctrl+q")
            check(window.ended() == 0, f"status {window.process.returncode} after Ctrl+Q")
        finally:
            listener.close()
    print("PASS: played as rendered, stopped at once, and refused without a server")


if __name__ == "__main__":
    try:
        run_test(lambda _: main(sys.argv[1:4]))
    except RuntimeError as error:
        print(f"FAIL: {error}")
        sys.exit(1)

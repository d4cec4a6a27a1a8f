"""The scale player heard through a real sound server: a PulseAudio daemon of the test's own, in a
private runtime folder, whose only sink is a null sink; parec records the sink's monitor.
- Played to the end, the recording holds the samples --wav renders, and aubio hears the notes;
  a chord box strummed rings its tones and no others.
- stop() in the middle returns at once, and the recording falls silent.
- The player destroyed while it plays returns at once too, and falls silent.
- The server killed while it plays: the player reports that it broke off, and ends.
Usage: player_heard_back.py PLAY_SCALE TONVERA_SHEET SOUNDFONT"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from heard_back import (RATE, Recording, SoundServer, rendered, sounding, unlike_chord,
                        unlike_played, unlike_scale)

play_scale, sheet, soundfont = sys.argv[1:4]
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def record(server, *args):
    """Runs play_scale with `args` while parec records the sink: its output, its status and
    the recording (frames of left and right)."""
    recording = Recording(server)
    try:
        done = subprocess.run([play_scale, "--soundfont", soundfont, *args], env=server.env,
                              capture_output=True, text=True, timeout=60, check=False)
    finally:
        # Some silence after the end.
        time.sleep(1.0)
        heard = recording.stop()
    return done, heard


def same_as_played(name, heard, played):
    """The frames heard are the frames played; answers how many frames of the start were not
    recorded."""
    lag, problem = unlike_played(heard, played)
    if problem:
        fail(f"{name}: {problem}")
    return lag


def reported(name, done, *lines):
    """play_scale's lines start with `lines`, in order, and it ended with status 0."""
    out = done.stdout.splitlines()
    if done.returncode != 0 or [o for o, _ in zip(out, lines)] != list(lines):
        fail(f"{name}: status {done.returncode}, said {out!r} (wanted {list(lines)!r} first), "
             f"{done.stderr!r}")
    return out


def took(out, what):
    """The milliseconds play_scale reports that `what` took."""
    for line in out:
        if line.startswith(what + " took "):
            return int(line.split()[2])
    return None


scratch = tempfile.mkdtemp(prefix="tonvera-pulse-")
server = None
try:
    server = SoundServer(scratch)

    # Played to the end at a brisk tempo: every sample, and the notes in order.
    done, heard = record(server, "--tempo", "200", "Dorycka", "D")
    reported("to the end", done, "status playing", "ended status finished", "status finished")
    played = sounding(rendered(sheet, soundfont, "Dorycka", "D", 200))
    heard = sounding(heard)
    lag = same_as_played("to the end", heard, played)
    if abs(lag + len(heard) - len(played)) > RATE // 100:
        fail(f"to the end: {len(heard) / RATE:.2f} s heard after {lag / RATE:.2f} s not recorded,"
             f" {len(played) / RATE:.2f} s played")
    problem = unlike_scale(heard, "Dorycka", "D", scratch)
    if problem:
        fail(f"to the end: {problem}")

    # A chord box strummed and held: what --wav renders for it, its five tones ringing (open C,
    # x32010: C3 E3 G3 C4 E4).
    done, heard = record(server, "--chord-box", "C")
    reported("chord box", done, "status playing", "ended status finished", "status finished")
    played = sounding(rendered(sheet, soundfont, None, None, words=["--chord-box", "C"]))
    heard = sounding(heard)
    same_as_played("chord box", heard, played)
    problem = unlike_chord(heard, [48, 52, 55, 60, 64])
    if problem:
        fail(f"chord box: {problem}")

    # Stopped, or the player destroyed, 1.5 s into ten seconds of scale: it returns well within
    # the bound (a chunk and a flush; the bound only tells a hang), and the sound ends there.
    # How much of the 1.5 s is recorded depends on the load: the null sink starts a new stream
    # after what it has already rendered ahead (silence, up to its latency), so only an upper
    # bound is told, with a margin for a busy machine's late wake-up.
    played = sounding(rendered(sheet, soundfont, "Dorycka", "D", 100))
    for option, what in [("--stop-after", "stop"), ("--destroy-after", "destruction")]:
        done, heard = record(server, option, "1500", "Dorycka", "D")
        out = reported(what, done, "status playing", "ended status stopped")
        milliseconds = took(out, what)
        if milliseconds is None or milliseconds > 1000:
            fail(f"{what}: took {milliseconds} ms")
        heard = sounding(heard)
        if not 0 < len(heard) / RATE <= 1.5 + 1.0:
            fail(f"{what} after 1.5 s: {len(heard) / RATE:.2f} s heard")
        same_as_played(what, heard, played)

    # The server gone while it plays: the player says so and ends, promptly.
    player = subprocess.Popen([play_scale, "--soundfont", soundfont, "Dorycka", "D"],
                              env=server.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              text=True)
    time.sleep(1.5)
    server.kill()
    try:
        out, err = player.communicate(timeout=20)
        lines = out.splitlines()
        broke = "ended status failed: the sound server broke off the playing: "
        if player.returncode != 1 or len(lines) != 3 or lines[0] != "status playing" or \
                not lines[1].startswith(broke) or lines[2] != lines[1][len("ended "):]:
            fail(f"server killed: status {player.returncode}, said {lines!r}, {err!r}")
    except subprocess.TimeoutExpired:
        player.kill()
        fail("server killed: the player did not end within 20 s")
finally:
    if server is not None:
        server.kill()
    shutil.rmtree(scratch, ignore_errors=True)

if not failures:
    print("played to the end, stopped, destroyed and cut off by the server as expected")
sys.exit(1 if failures else 0)

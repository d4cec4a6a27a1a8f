"""The scale player heard through a real sound server: a PulseAudio daemon of the test's own, in a
private runtime folder, whose only sink is a null sink; parec records the sink's monitor.
- Played to the end, the recording holds the samples --wav renders, and aubio hears the notes.
- stop() in the middle returns at once, and the recording falls silent.
- The player destroyed while it plays returns at once too, and falls silent.
- The server killed while it plays: the player reports that it broke off, and ends.
Usage: player_heard_back.py PLAY_SCALE TONVERA_SHEET SOUNDFONT"""

import io
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import wave

import numpy

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "cli"))
from scale_runs import scale_run  # noqa: E402
from heard_notes import notes_heard  # noqa: E402

play_scale, sheet, soundfont = sys.argv[1:4]
RATE = 44100
SINK = "tonvera_test"
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


class SoundServer:
    """PulseAudio as a user's daemon, though CI runs as root: --system=false keeps it from
    looking for the system daemon's user, and every folder it would use (runtime, state, home
    for the cookie) is the test's. It exits when stopped, never by itself (--exit-idle-time=-1)."""

    def __init__(self, scratch):
        self.socket = os.path.join(scratch, "native")
        config = os.path.join(scratch, "client.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write("autospawn = no\n")
        self.env = dict(os.environ, HOME=scratch, XDG_RUNTIME_DIR=scratch,
                        PULSE_RUNTIME_PATH=os.path.join(scratch, "pulse"),
                        PULSE_STATE_PATH=os.path.join(scratch, "state"),
                        PULSE_SERVER="unix:" + self.socket, PULSE_CLIENTCONFIG=config)
        self.log = open(os.path.join(scratch, "pulseaudio.log"), "w+", encoding="utf-8")
        self.daemon = subprocess.Popen(
            ["pulseaudio", "--system=false", "--daemonize=no", "-n", "--exit-idle-time=-1",
             "--use-pid-file=false", "--log-target=stderr",
             f"--load=module-null-sink sink_name={SINK} rate={RATE} channels=2",
             f"--load=module-native-protocol-unix socket={self.socket} auth-anonymous=1"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        deadline = time.monotonic() + 30
        while subprocess.run(["pactl", "info"], env=self.env, capture_output=True,
                             check=False).returncode != 0:
            if self.daemon.poll() is not None or time.monotonic() > deadline:
                self.log.seek(0)
                raise RuntimeError("the PulseAudio daemon did not start:\n" + self.log.read())
            time.sleep(0.1)

    def kill(self):
        if self.daemon.poll() is None:
            self.daemon.kill()
        self.daemon.wait(timeout=30)
        self.log.close()


def record(server, *args):
    """Runs play_scale with `args` while parec records the sink: its output, its status and
    the recording (frames of left and right)."""
    raw = tempfile.TemporaryFile()
    parec = subprocess.Popen(["parec", f"--device={SINK}.monitor", "--format=s16le",
                              f"--rate={RATE}", "--channels=2", "--latency-msec=20"],
                             env=server.env, stdout=raw, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    try:
        done = subprocess.run([play_scale, "--soundfont", soundfont, *args], env=server.env,
                              capture_output=True, text=True, timeout=60, check=False)
    finally:
        # Some silence after the end, then parec is stopped as a person stops it.
        time.sleep(1.0)
        parec.send_signal(signal.SIGINT)
        parec.wait(timeout=30)
    raw.seek(0)
    recording = numpy.frombuffer(raw.read(), dtype="<i2")
    return done, recording[: len(recording) // 2 * 2].reshape(-1, 2)


def rendered(tempo):
    """The frames --wav renders for Dorycka D at `tempo`."""
    done = subprocess.run([sheet, "--wav", "--soundfont", soundfont, "--tempo", str(tempo),
                           "Dorycka", "D"], capture_output=True, check=True)
    with wave.open(io.BytesIO(done.stdout)) as w:
        return numpy.frombuffer(w.readframes(w.getnframes()), dtype="<i2").reshape(-1, 2)


def sounding(frames):
    """The frames from the first that is not silent to the last that is not."""
    loud = numpy.flatnonzero(numpy.abs(frames).max(axis=1) > 0)
    return frames[loud[0]:loud[-1] + 1] if len(loud) else frames[:0]


def skipped(heard, played):
    """How many frames of `played` the recording starts after: the null sink renders ahead of
    time, and what it rendered before the stream came (silence) reaches its monitor, so the
    first few hundredths of a second are not recorded. None when the recording's start is not
    found within the first half second played."""
    window = 2048
    if len(heard) < window:
        return None
    first = heard[:window].astype(int)
    for lag in range(0, min(len(played) - window, RATE // 2)):
        if numpy.abs(played[lag:lag + window].astype(int) - first).max() <= 2:
            return lag
    return None


def same_as_played(name, heard, played):
    """The frames heard are the frames played, from where the recording starts: the null sink
    mixes a lone stream at full volume, so they arrive as they were written, give or take
    rounding. Answers how many frames of the start were not recorded."""
    lag = skipped(heard, played)
    if lag is None:
        fail(f"{name}: the start of the recording is nowhere in the first half second played")
        return 0
    n = min(len(heard), len(played) - lag)
    worst = int(numpy.abs(heard[:n].astype(int) - played[lag:lag + n].astype(int)).max())
    if worst > 2:
        fail(f"{name}: what was heard differs from what was played by up to {worst}")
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
    played = sounding(rendered(200))
    heard = sounding(heard)
    lag = same_as_played("to the end", heard, played)
    if abs(lag + len(heard) - len(played)) > RATE // 100:
        fail(f"to the end: {len(heard) / RATE:.2f} s heard after {lag / RATE:.2f} s not recorded,"
             f" {len(played) / RATE:.2f} s played")
    path = os.path.join(scratch, "heard.wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(heard.astype("<i2").tobytes())
    expected = scale_run("Dorycka", "D", "E,A,D,G,B,E")
    notes = notes_heard(path)
    if len(notes) != len(expected) or any(
            n is None or (n - e) % 12 != 0 or abs(n - e) > 12 for n, e in zip(notes, expected)):
        fail(f"to the end: heard {notes}, played {expected}")

    # Stopped, or the player destroyed, 1.5 s into ten seconds of scale: it returns well within
    # the bound (a chunk and a flush; the bound only tells a hang), and the sound ends there.
    # How much of the 1.5 s is recorded depends on the load: the null sink starts a new stream
    # after what it has already rendered ahead (silence, up to its latency), so only an upper
    # bound is told, with a margin for a busy machine's late wake-up.
    played = sounding(rendered(100))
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

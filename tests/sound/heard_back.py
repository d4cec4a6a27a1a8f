"""A sound server of a test's own, and what it hears: a PulseAudio daemon in a private runtime
folder whose only sink is a null sink, parec recording the sink's monitor, and the recording
compared with what tonvera-sheet --wav renders, sample by sample and note by note (aubio)."""

import io
import os
import signal
import subprocess
import sys
import tempfile
import time
import wave

import numpy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
from scale_runs import scale_run  # noqa: E402
from heard_notes import notes_heard  # noqa: E402

RATE = 44100
SINK = "tonvera_test"


class SoundServer:
    """PulseAudio as a user's daemon, though CI runs as root: --system=false keeps it from
    looking for the system daemon's user, and every folder it would use (runtime, state, home
    for the cookie) is the test's. It exits when stopped, never by itself (--exit-idle-time=-1).
    `env` reaches it, and starts no other server (autospawn = no)."""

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


class Recording:
    """parec recording the sink's monitor from now until stop()."""

    def __init__(self, server):
        self.raw = tempfile.TemporaryFile()
        self.parec = subprocess.Popen(
            ["parec", f"--device={SINK}.monitor", "--format=s16le", f"--rate={RATE}",
             "--channels=2", "--latency-msec=20"],
            env=server.env, stdout=self.raw, stderr=subprocess.DEVNULL)
        # parec connects before anything is played.
        time.sleep(0.5)

    def stop(self):
        """Stops parec as a person stops it; the frames recorded, left and right."""
        self.parec.send_signal(signal.SIGINT)
        self.parec.wait(timeout=30)
        self.raw.seek(0)
        recording = numpy.frombuffer(self.raw.read(), dtype="<i2")
        self.raw.close()
        return recording[: len(recording) // 2 * 2].reshape(-1, 2)


def rendered(sheet, soundfont, scale, key, tempo=None, words=None):
    """The frames tonvera-sheet --wav renders for `scale` in `key`, at `tempo` or its own, or
    for `words` instead of the scale and the key."""
    done = subprocess.run([sheet, "--wav", "--soundfont", soundfont,
                           *(["--tempo", str(tempo)] if tempo else []),
                           *(words if words else [scale, key])],
                          capture_output=True, check=True)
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


def unlike_played(heard, played):
    """How the frames heard differ from the frames played, from where the recording starts:
    the null sink mixes a lone stream at full volume, so they arrive as they were written, give
    or take rounding. Answers how many frames of the start were not recorded, and what is wrong
    (None when nothing is)."""
    lag = skipped(heard, played)
    if lag is None:
        return 0, "the start of the recording is nowhere in the first half second played"
    n = min(len(heard), len(played) - lag)
    worst = int(numpy.abs(heard[:n].astype(int) - played[lag:lag + n].astype(int)).max())
    if worst > 2:
        return lag, f"what was heard differs from what was played by up to {worst}"
    return lag, None


def unlike_scale(heard, scale, key, scratch):
    """What aubio hears in `heard` that is not the run of `scale` in `key` a guitar in standard
    tuning plays (up and back down), or None. Octave slips of the pitch detector are allowed."""
    path = os.path.join(scratch, "heard.wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(heard.astype("<i2").tobytes())
    expected = scale_run(scale, key, "E,A,D,G,B,E")
    notes = notes_heard(path)
    if len(notes) != len(expected) or any(
            n is None or (n - e) % 12 != 0 or abs(n - e) > 12 for n, e in zip(notes, expected)):
        return f"heard {notes}, played {expected}"
    return None


def unlike_chord(heard, pitches):
    """What is wrong with the ringing of a strummed chord of the MIDI `pitches`, or None: in the
    second after its strum each pitch stands out, and no semitone among them that is not a tone
    of the chord is heard."""
    mono = heard.mean(axis=1)
    part = mono[int(0.3 * RATE):int(1.3 * RATE)]
    if len(part) < RATE:
        return f"only {len(mono) / RATE:.2f} s heard"
    spectrum = numpy.abs(numpy.fft.rfft(part * numpy.hanning(len(part))))
    frequencies = numpy.fft.rfftfreq(len(part), 1 / RATE)
    loudest = spectrum.max()

    def strength(pitch):
        hertz = 440 * 2 ** ((pitch - 69) / 12)
        band = (frequencies > hertz * 0.985) & (frequencies < hertz * 1.015)
        return spectrum[band].max() / loudest

    weak = [p for p in pitches if strength(p) < 0.1]
    classes = {p % 12 for p in pitches}
    stray = [p for p in range(min(pitches) - 1, max(pitches) + 2)
             if p % 12 not in classes and strength(p) > 0.05]
    if weak or stray:
        return f"chord tones {weak} not heard, other notes {stray} heard"
    return None

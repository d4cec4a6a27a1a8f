"""Private desktops for the system tests: an X server, a Wayland compositor (weston, with or
without Xwayland), a D-Bus session bus with the accessibility bus, and the program itself. Every
process started here is ended when the session closes; nothing touches the user's desktop."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class Failure(Exception):
    pass


def wait_for(what, condition, seconds, interval=0.1):
    """condition() until it returns something true, for at most `seconds`; else Failure."""
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not within {seconds} s")
        time.sleep(interval)


def run_test(main):
    """Runs main(program) with the program named on the command line, a Failure ending the
    test with its reason."""
    try:
        main(sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)


class Session:
    def __init__(self):
        self.scratch = tempfile.mkdtemp(prefix="tonvera-desktop.")
        self.runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                 "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "XAUTHORITY")}
        self.env.update(XDG_RUNTIME_DIR=self.runtime, HOME=self.scratch,
                        XDG_CONFIG_HOME=os.path.join(self.scratch, "config"))
        self.processes = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def log(self, name):
        path = os.path.join(self.scratch, name + ".log")
        return open(path).read() if os.path.exists(path) else ""

    def start(self, name, command, env=None, **kwargs):
        log = open(os.path.join(self.scratch, name + ".log"), "w")
        process = subprocess.Popen(command, env=env or self.env, stdout=log,
                                   stderr=subprocess.STDOUT, cwd=self.scratch, **kwargs)
        self.processes.append(process)
        return process

    def check_running(self, process, name):
        if process.poll() is not None:
            raise Failure(f"{name} ended with status {process.returncode}:\n{self.log(name)}")

    def start_announcing(self, name, command, what):
        """Starts a server that writes one line about itself (its display, its address) to
        the descriptor passed to command(fd), and returns that line."""
        read, write = os.pipe()
        server = self.start(name, command(write), pass_fds=(write,))
        os.close(write)
        line = b""
        while not line.endswith(b"\n"):
            chunk = os.read(read, 256)
            if not chunk:
                self.check_running(server, name)
                raise Failure(f"{name} printed no {what}")
            line += chunk
        os.close(read)
        return line.decode().strip()

    def start_xvfb(self, width=1280, height=800):
        number = self.start_announcing(
            "xvfb", lambda fd: ["Xvfb", "-displayfd", str(fd), "-noreset", "-screen", "0",
                                f"{width}x{height}x24", "-nolisten", "tcp"], "display")
        self.env["DISPLAY"] = ":" + number
        return self.env["DISPLAY"]

    def start_weston(self, backend, xwayland=False, width=1280, height=800):
        """weston drawing with pixman (a headless one draws nothing otherwise), with the
        screenshot protocol (--debug). Returns the Wayland socket's name."""
        socket = "tonvera-wayland"
        command = ["weston", f"--backend={backend}", "--use-pixman", "--debug",
                   f"--socket={socket}", f"--width={width}", f"--height={height}",
                   "--idle-time=0", "--no-config"]
        if xwayland:
            # Xwayland binds its socket in /tmp/.X11-unix, which only an X server creates.
            os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
            command.append("--xwayland")
        weston = self.start("weston", command)
        wait_for("weston's socket", lambda: self.check_running(weston, "weston") or
                 os.path.exists(os.path.join(self.runtime, socket)), 30)
        self.weston = weston
        self.wayland_socket = socket
        return socket

    def xwayland_display(self):
        """The display weston's Xwayland listens on; it starts on the first connection."""
        found = wait_for("weston's Xwayland display", lambda: self.check_running(
            self.weston, "weston") or re.search(r"xserver listening on display (:\d+)",
                                                self.log("weston")), 30)
        return found.group(1)

    def screenshot(self):
        """A new weston screenshot, as the file weston-screenshooter wrote."""
        before = set(os.listdir(self.scratch))
        env = dict(self.env, WAYLAND_DISPLAY=self.wayland_socket)
        done = subprocess.run(["weston-screenshooter"], env=env, cwd=self.scratch,
                              capture_output=True, text=True, timeout=60)
        new = [n for n in set(os.listdir(self.scratch)) - before if n.endswith(".png")]
        if done.returncode != 0 or len(new) != 1:
            raise Failure(f"weston-screenshooter: status {done.returncode}, files {new}, "
                          f"{done.stdout}{done.stderr}")
        path = os.path.join(self.scratch, new[0])
        return path

    def start_program(self, program, env_extra, arguments=()):
        env = dict(self.env, **env_extra)
        self.program = self.start("program", [os.path.abspath(program), *arguments], env=env)
        return self.program

    def xdotool(self, *arguments):
        """Keys typed on the session's display, as a person types them: to the window that has
        the focus."""
        subprocess.run(["xdotool", *arguments], env=self.env, check=True, timeout=60)

    def check_no_sanitizer_report(self):
        """In the sanitizer build the program reports memory and undefined-behaviour faults on
        its error output and goes on (undefined behaviour) or ends (memory)."""
        log = self.log("program")
        for mark in ("runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer"):
            if mark in log:
                raise Failure(f"the program reported a fault:\n{log}")

    def stop_program(self):
        """Ends the program as a desktop logging out would, and returns its log."""
        if self.program.poll() is None:
            self.program.send_signal(signal.SIGTERM)
            self.program.wait(10)
        return self.log("program")


def start_session_bus(session):
    """A private D-Bus session bus with the accessibility bus on it, as a desktop session has;
    its address goes into the session's environment."""
    session.env["DBUS_SESSION_BUS_ADDRESS"] = session.start_announcing(
        "dbus", lambda fd: ["dbus-daemon", "--session", "--nofork", f"--print-address={fd}"],
        "address")
    launcher = session.start("at-spi-bus", ["/usr/libexec/at-spi-bus-launcher",
                                            "--launch-immediately"])

    def accessibility_bus_up():
        session.check_running(launcher, "at-spi-bus")
        done = subprocess.run(["dbus-send", "--session", "--print-reply",
                               "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                              env=session.env, capture_output=True, text=True)
        return done.returncode == 0
    wait_for("the accessibility bus", accessibility_bus_up, 30)
    return session.env["DBUS_SESSION_BUS_ADDRESS"]


def reach_from_here(session):
    """Points this test's own display and bus at the session's, where pyatspi looks for them
    when it is first imported."""
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
    os.environ["DISPLAY"] = session.env["DISPLAY"]


def start_accessible_desktop(session):
    """A desktop to drive the program on as a user does: X, openbox and the buses, which this
    test joins too. pyatspi is imported only after this."""
    session.start_xvfb()
    session.start("openbox", ["openbox"])
    start_session_bus(session)
    reach_from_here(session)

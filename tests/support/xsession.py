"""A private desktop session for the tests: an X display (Xvfb) and, when a test needs them,
a D-Bus session bus and the AT-SPI accessibility bus; the tools they need; and waiting for
things without sleeping longer than needed.

Every process started here leads a process group of its own (with whatever it starts in turn,
such as the registry daemon the accessibility bus starts) and dies with the test process
should that be killed first; `stop` ends a whole group.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import time

POLL = 0.05
STARTUP = 10.0       # seconds a server may take to say that it is ready
PR_SET_PDEATHSIG = 1


class SessionError(AssertionError):
    """The session, or a program in it, did not do what the test waited for."""


def require_tool(tool):
    """The path of a tool the test needs (a name on PATH, or an absolute path); a missing
    tool fails the test."""
    path = tool if os.path.isabs(tool) else shutil.which(tool)
    if not path or not os.access(path, os.X_OK):
        raise SessionError(f"{tool} is not installed (scripts/setup.sh installs it)")
    return path


def wait_for(what, condition, timeout=60.0):
    """Polls condition until it returns something true and returns that; fails after timeout
    seconds, naming what was waited for."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise SessionError(f"timed out waiting for {what}")
        time.sleep(POLL)


def without_display(env=None):
    """env (the test's own environment when not given) without the variables that tell a
    program where to show windows."""
    env = dict(os.environ if env is None else env)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return env


def _die_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def start(args, **options):
    """Starts a process as the leader of a new process group that dies with the test."""
    return subprocess.Popen(args, start_new_session=True, preexec_fn=_die_with_parent, **options)


def stop(process):
    """Ends a process started with start(), and everything in its group."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def _first_line(fd, what):
    """The first line a starting server writes to the pipe fd (its display or address)."""
    data = b""
    deadline = time.monotonic() + STARTUP
    os.set_blocking(fd, False)
    try:
        while not data.endswith(b"\n"):
            try:
                chunk = os.read(fd, 256)
            except BlockingIOError:
                chunk = None
            if chunk == b"":
                raise SessionError(f"{what} ended before it was ready")
            if chunk:
                data += chunk
            elif time.monotonic() > deadline:
                raise SessionError(f"{what} did not start")
            else:
                time.sleep(POLL)
    finally:
        os.close(fd)
    return data.decode().strip()


class XSession:
    """Xvfb, with a D-Bus session bus (bus=True) and the accessibility bus on it
    (accessibility=True). env: the environment the servers run in; `env` then holds it with
    DISPLAY and DBUS_SESSION_BUS_ADDRESS set for the programs under test. Use as a context
    manager, or call start() and close()."""

    def __init__(self, env=None, bus=False, accessibility=False):
        self.env = without_display(env)
        self.bus = bus or accessibility
        self.accessibility = accessibility
        self.processes = []

    def _serve(self, args, what, env):
        """Starts a server that writes its first line to the descriptor in args ("{fd}")."""
        read, write = os.pipe()
        try:
            self.processes.append(start([arg.format(fd=write) for arg in args], env=env, pass_fds=[write],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        finally:
            os.close(write)
        return _first_line(read, what)

    def start(self):
        try:
            # The X server keeps to the test's own environment (its temporary files stay out of
            # a temporary home the test compares).
            xvfb = require_tool("Xvfb")
            self.display = ":" + self._serve([xvfb, "-displayfd", "{fd}", "-nolisten", "tcp", "-noreset",
                                              "-screen", "0", "1280x1024x24"], "Xvfb", without_display())
            self.env["DISPLAY"] = self.display
            if self.bus:
                self.env["DBUS_SESSION_BUS_ADDRESS"] = self._serve(
                    [require_tool("dbus-daemon"), "--session", "--nofork", "--nopidfile", "--print-address={fd}"],
                    "dbus-daemon", self.env)
            if self.accessibility:
                launcher = require_tool("/usr/libexec/at-spi-bus-launcher")
                self.processes.append(start([launcher, "--launch-immediately"], env=self.env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
                self._enable_accessibility()
        except BaseException:
            self.close()
            raise
        return self

    def _enable_accessibility(self):
        from gi.repository import Gio, GLib
        bus = Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)

        def address():
            try:
                reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                      GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 1000, None)
                return reply.unpack()[0]
            except GLib.Error:
                return None

        wait_for("the accessibility bus", address, STARTUP)
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, 1000, None)
        bus.close_sync(None)

    def spawn(self, args, **options):
        """Starts a program in the session (in its environment unless given another one);
        close() ends it at the latest."""
        options.setdefault("env", self.env)
        process = start(args, **options)
        self.processes.append(process)
        return process

    def close(self):
        """Ends every process this session started, the last started first."""
        for process in reversed(self.processes):
            stop(process)
        self.processes = []

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()

    def apply(self, env):
        """A copy of env that shows windows on this session's display (and uses its bus)."""
        env = without_display(env)
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            if name in self.env:
                env[name] = self.env[name]
        return env

    def window(self, title, timeout=60.0):
        """The id of the X window with exactly this title, once it is shown."""
        require_tool("xdotool")

        def find():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$"],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            return found[0] if found else None
        return wait_for(f"the window {title!r}", find, timeout)

    def key(self, window, *keys):
        """Presses keys in the window, given the keyboard focus (there is no window manager)."""
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, check=True,
                       capture_output=True, timeout=20)
        subprocess.run(["xdotool", "key", *keys], env=self.env, check=True, timeout=20)

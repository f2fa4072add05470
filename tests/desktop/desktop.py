"""A private X display with its own D-Bus session and accessibility bus, and the real
Caprello run on it and driven the way a user and a screen reader drive it: through the
accessibility tree (AT-SPI) and the real keyboard (XTEST, through xdotool).

The display and the buses come from xsession, shared with the editor tests; `Desktop.close`
ends every process started here, and each also dies with the test process should that be
killed first.
"""

import io
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import warnings

from xsession import SessionError, XSession, require_tool, wait_for

WAIT = 10.0          # seconds to wait for a window, a message or the end of a run


def plain_name(name):
    """An accessible name as a user reads it: no access-key ampersand, no closing colon."""
    return re.sub(r"&(.)", r"\1", name or "").strip().rstrip(":").strip().casefold()


class Desktop:
    """A private X display with its own D-Bus session and accessibility bus, started once
    for a test process, and the programs run on it."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="caprello-desktop-")
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("CAPRELLO_", "QT_", "DBUS_", "AT_SPI", "WAYLAND_"))}
        env["HOME"] = self.folder
        env["XDG_RUNTIME_DIR"] = self.folder
        env["XDG_CONFIG_HOME"] = os.path.join(self.folder, "config")
        self.session = XSession(env, accessibility=True)
        self.env = self.session.env

    def start(self):
        require_tool("xdotool")
        self.session.start()
        # The test process itself talks to both buses from here on.
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
        warnings.filterwarnings("ignore", category=ImportWarning)
        try:
            import pyatspi
        except ImportError as error:
            raise SessionError(f"pyatspi is missing ({error}): install python3-pyatspi, run with /usr/bin/python3")
        self.atspi = pyatspi
        return self

    def close(self):
        """Ends every process this desktop started, then removes its folder."""
        self.session.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    # --- the keyboard ------------------------------------------------------------------

    def keys(self, *names):
        """Presses keys (xdotool names, for example "Return", "ctrl+a") on the focused window."""
        subprocess.run(["xdotool", "key", "--clearmodifiers", *names], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--clearmodifiers", "--delay", "2", text], env=self.env, check=True)


class ProgramFolder:
    """A private copy of the program folder, so that previews and warning markers of one
    test stay its own. A fake xdg-open first on PATH records every page it is asked to open."""

    def __init__(self, desktop, built):
        self.path = os.path.join(desktop.folder, "caprello")
        os.makedirs(self.path)
        for name in os.listdir(built):
            source = os.path.join(built, name)
            if name in ("Caprello", "caprello-snippet", "license.txt", "caprello-effects.js"):
                try:
                    os.link(source, os.path.join(self.path, name))
                except OSError:
                    shutil.copy2(source, os.path.join(self.path, name))
            elif name in ("help", "menu"):
                shutil.copytree(source, os.path.join(self.path, name))
        self.bin = os.path.join(desktop.folder, "bin")
        os.makedirs(self.bin)
        self.opened_log = os.path.join(desktop.folder, "opened.txt")
        opener = os.path.join(self.bin, "xdg-open")
        with open(opener, "w") as script:
            script.write(f"#!/bin/sh\nprintf '%s\\n' \"$*\" >> '{self.opened_log}'\n")
        os.chmod(opener, 0o755)

    def opened(self):
        """Every target xdg-open was asked to open, in order."""
        try:
            with open(self.opened_log) as log:
                return log.read().splitlines()
        except FileNotFoundError:
            return []

    def forget_opened(self):
        if os.path.exists(self.opened_log):
            os.remove(self.opened_log)

    def page(self, name):
        return "file://" + os.path.join(self.path, name)

    def snippet(self, *args):
        """What caprello-snippet prints for these arguments."""
        result = subprocess.run([os.path.join(self.path, "caprello-snippet"), *args],
                                capture_output=True, timeout=WAIT)
        if result.returncode != 0:
            raise SessionError(f"caprello-snippet {' '.join(args)}: {result.stderr.decode()}")
        return result.stdout.decode()


class Detached:
    """The main program a launcher copy started: not a child of ours, so its exit status is
    not known (taken as 0), but whether it runs, and its end, are."""

    def __init__(self, pid):
        self.pid = pid
        self.returncode = None
        self.stderr = io.BytesIO()

    def poll(self):
        if self.returncode is None:
            try:
                with open(f"/proc/{self.pid}/stat") as stat:
                    ended = stat.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
            except FileNotFoundError:
                ended = True
            if ended:
                self.returncode = 0
        return self.returncode

    def wait(self, timeout=None):
        deadline = None if timeout is None else time.monotonic() + timeout
        while self.poll() is None:
            if deadline is not None and time.monotonic() > deadline:
                raise subprocess.TimeoutExpired(f"pid {self.pid}", timeout)
            time.sleep(0.05)
        return self.returncode

    def kill(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def running_program(path):
    """The process id of the running program whose executable is at path, or None."""
    wanted = os.path.realpath(path)
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                if os.path.realpath(os.readlink(f"/proc/{entry}/exe")) == wanted:
                    return int(entry)
            except OSError:
                continue
    return None


class Run:
    """One run of the real Caprello on the desktop, with its standard output kept in a file:
    `Caprello [OPTION...] WORD`, or with launcher=True the menu's launcher copy of WORD, which
    starts the main program on its own; env_extra is added to the environment."""

    def __init__(self, desktop, folder, word, options=(), env_extra=None, launcher=False):
        self.desktop = desktop
        self.atspi = desktop.atspi
        env = dict(desktop.env)
        env["PATH"] = folder.bin + os.pathsep + env.get("PATH", "/usr/bin:/bin")
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        env["QT_ACCESSIBILITY"] = "1"
        env.update(env_extra or {})
        self.output_file = os.path.join(desktop.folder, "stdout.txt")
        main = os.path.join(folder.path, "Caprello")
        command = [os.path.join(folder.path, "menu", word)] if launcher else [main, *options, word]
        with open(self.output_file, "wb") as output:
            self.process = desktop.session.spawn(command, env=env, stdout=output, stderr=subprocess.PIPE)
        if launcher:
            if self.process.wait(timeout=WAIT) != 0:
                raise SessionError(f"the launcher copy {word} failed: {self.process.stderr.read().decode()}")
            self.process.stderr.close()
            self.process = Detached(wait_for("the main program the launcher started",
                                             lambda: running_program(main), WAIT))

    def end(self):
        """Kills the run if it is still going (after a failed check)."""
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.process.stderr.close()

    # --- what the run did ----------------------------------------------------------

    def running(self):
        return self.process.poll() is None

    def stays_running(self, seconds):
        """True when the program is still running after `seconds`."""
        try:
            self.process.wait(timeout=seconds)
            return False
        except subprocess.TimeoutExpired:
            return True

    def wait_for_exit(self, what):
        try:
            status = self.process.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise SessionError(f"the program is still running after {what}")
        return status

    def output(self):
        with open(self.output_file, "rb") as output:
            return output.read().decode()

    def errors(self):
        return self.process.stderr.read().decode() if self.process.poll() is not None else ""

    # --- the accessibility tree ------------------------------------------------------

    def application(self):
        def find():
            for app in self.atspi.Registry.getDesktop(0):
                try:
                    if app is not None and app.get_process_id() == self.process.pid:
                        return app
                except Exception:
                    continue
            if not self.running():
                raise SessionError(f"the program ended with status {self.process.returncode}: {self.errors()}")
            return None
        return wait_for("the program on the accessibility bus", find, WAIT)

    def windows(self):
        """The program's shown windows (none once it has ended)."""
        found = []
        try:
            for window in self.application():
                if window is not None and window.getState().contains(self.atspi.STATE_SHOWING):
                    found.append(window)
        except SessionError:
            return []
        except Exception:
            if self.running():
                raise
            return []
        return found

    def window(self, title, timeout=WAIT):
        """The shown window with this title, given the keyboard focus as a window manager
        gives it to a window that opens (the private display runs none)."""
        def find():
            if not self.running():
                raise SessionError(f"the program ended (status {self.process.returncode}) while a "
                                   f"window \"{title}\" was awaited")
            for window in self.windows():
                if window.name == title:
                    return window
            return None
        window = wait_for(f"the window \"{title}\"", find, timeout)
        self.focus_window(title)
        wait_for(f"\"{title}\" active", lambda: window.getState().contains(self.atspi.STATE_ACTIVE), timeout=3)
        return window

    def focus_window(self, title):
        """Gives the X input focus to the program's shown window with this title."""
        def x_window():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                   env=self.desktop.env, capture_output=True, text=True).stdout.split()
            for wid in found:
                name = subprocess.run(["xdotool", "getwindowname", wid], env=self.desktop.env,
                                      capture_output=True, text=True).stdout.rstrip("\n")
                if name == title:
                    return wid
            return None
        wid = wait_for(f"the X window \"{title}\"", x_window, timeout=3)
        subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=self.desktop.env, check=True, timeout=WAIT)

    def gone(self, title):
        """True once no shown window has this title."""
        return wait_for(f"the window \"{title}\" to close",
                        lambda: not self.running() or all(w.name != title for w in self.windows()), WAIT)

    def control(self, window, name, roles):
        """The one shown control of the window whose accessible name reads `name` (see
        plain_name) and whose role is one of `roles` (names such as "text", "push button")."""
        wanted = plain_name(name)
        states = self.atspi.STATE_SHOWING

        def matches(node):
            try:
                return (node.getRoleName() in roles and wanted in self.names(node)
                        and node.getState().contains(states))
            except Exception:
                return False
        found = self.atspi.utils.findAllDescendants(window, matches)
        if len(found) != 1:
            names = sorted({f"{n.getRoleName()} \"{n.name}\"" for n in
                            self.atspi.utils.findAllDescendants(window, lambda n: bool(n.name))})
            raise SessionError(f"{len(found)} controls named \"{name}\" ({', '.join(roles)}) in "
                               f"\"{window.name}\"; named controls: {', '.join(names)}")
        return found[0]

    def names(self, node):
        """What a screen reader calls the control: its own name and, as for a drop-down list on
        this platform (whose name is its current item), the labels it is labelled by."""
        names = {plain_name(node.name)}
        for relation in node.getRelationSet():
            if relation.getRelationType() == self.atspi.RELATION_LABELLED_BY:
                names.update(plain_name(relation.getTarget(i).name) for i in range(relation.getNTargets()))
        return names

    def labels(self, window):
        return [n.name for n in self.atspi.utils.findAllDescendants(
            window, lambda n: n.getRoleName() == "label")]

    # --- what a user does -------------------------------------------------------------

    def focus(self, node):
        if not node.queryComponent().grabFocus():
            raise SessionError(f"\"{node.name}\" does not take the focus")
        wait_for(f"the focus on \"{node.name}\"",
                 lambda: node.getState().contains(self.atspi.STATE_FOCUSED), timeout=3)

    def click(self, node):
        """A left click in the middle of the control, with the real pointer."""
        x, y, width, height = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"],
                       env=self.desktop.env, check=True, timeout=WAIT)

    def press(self, node):
        """Runs the control's default action, as a screen reader's "activate" does."""
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for preferred in ("press", "click", "activate", "jump", "toggle"):
            for index, name in enumerate(names):
                if name.lower() == preferred:
                    action.doAction(index)
                    return
        raise SessionError(f"\"{node.name}\" has no press action (it has {names})")

    def fill(self, node, text):
        """Focuses a text box, selects what it holds and types `text` over it."""
        self.focus(node)
        self.desktop.keys("ctrl+a", "BackSpace")
        if text:
            self.desktop.type(text)
        wait_for(f"\"{text}\" in \"{node.name}\"", lambda: self.text_of(node) == text, timeout=3)

    def text_of(self, node):
        box = node.queryText()
        return box.getText(0, box.characterCount)

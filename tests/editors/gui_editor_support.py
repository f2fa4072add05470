"""What the tests of the desktop editors (Kate, gedit, Bluefish, Geany) share: a private X
display and session bus for each test, the editor started on a file and driven with its own
keys, and snapshots of the temporary home to compare byte for byte."""

import os
import shutil
import subprocess
import tempfile
import time

from editor_support import EDITORS_DIR, EditorTest, insert_at, snippet, tree
from xsession import XSession, require_tool, start, stop, wait_for

# A desktop editor on two busy cores may take a while to show its first window, and a moment
# more to be ready for keys.
START_TIMEOUT = 90.0
STARTED_SETTLE = 2.0

# A page with CR LF line separators; the caret goes after "<p>ab" on its second line.
PAGE = b"<html>\r\n<p>abcdef</p>\r\n</html>\r\n"


def page_with_last_modified():
    """The page with the Last Modified snippet at the caret, in the page's line separators."""
    return insert_at(PAGE, 2, 6, snippet("LastModified"))


def without_times(found):
    """tree() without the files' modification times."""
    return {path: (entry[0], entry[1], entry[3]) if entry[0] == "file" else entry
            for path, entry in found.items()}


# A stand-in for the main program whose EDIT word marks the text it was given.
EDIT_STAND_IN = 'if [ "$1" = EDIT ]; then printf "<edited>"; cat; printf "</edited>\\n"; fi'

# A stand-in whose EDIT is cancelled: the text comes back as it was given, and the file
# "cancelled" in the home says that the program has ended.
CANCEL_STAND_IN = 'if [ "$1" = EDIT ]; then cat; : > "$HOME/cancelled"; fi'

# How long an editor may take to deal with a command's output once the command has ended.
OUTPUT_SETTLE = 2.0


class DesktopEditorTest(EditorTest):
    """A temporary home with a private X display and session bus; the editor under test is
    started in it, driven by xdotool, and everything started is ended after the test."""

    def setUp(self):
        super().setUp()
        require_tool("xdotool")
        # The session's runtime folder lies outside the home, whose files the tests compare.
        runtime = tempfile.mkdtemp(prefix="caprello-editor-runtime-")
        self.addCleanup(shutil.rmtree, runtime, True)
        self.env.update(XDG_RUNTIME_DIR=runtime,
                        # Local files only, no accessibility bus: fewer helpers to start.
                        GIO_USE_VFS="local", NO_AT_BRIDGE="1", GTK_A11Y="none")
        # Menus that open at once instead of sliding in.
        self.write(".config/gtk-3.0/settings.ini", b"[Settings]\ngtk-enable-animations=false\n")
        session = XSession(self.env, bus=True).start()
        self.addCleanup(session.close)
        self.env = session.env

    def stand_in_program(self, script):
        """A program folder with the editors' files and a stand-in for the main program."""
        folder = tempfile.mkdtemp(prefix="program-", dir=self.home)
        subprocess.run(["cp", "-r", EDITORS_DIR, folder], check=True)
        self.stand_in(os.path.relpath(os.path.join(folder, "Caprello"), self.home), script)
        return folder

    def start_editor(self, args, title):
        """Starts the editor and waits for its window; returns the window."""
        editor = start(args, env=self.env, cwd=self.home, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        self.addCleanup(stop, editor)
        self.editor = editor
        window = self.xvfb_window(title)
        # A window is mapped before the editor has put the focus in the text and finished
        # starting up; keys pressed sooner are lost. Wait until it answers the X server and
        # then a moment longer.
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, check=True)
        time.sleep(STARTED_SETTLE)
        return window

    def xvfb_window(self, title):
        def find():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            if self.editor.poll() is not None:
                raise AssertionError(f"the editor ended with status {self.editor.returncode}")
            return found[0] if found else None
        return wait_for(f"a window named {title!r}", find, START_TIMEOUT)

    def focus_dialog(self, window):
        """Waits for a second window of the editor (a dialog it opened) and gives it the focus;
        without a window manager a new window does not get the focus by itself."""
        def find():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.editor.pid)],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            others = [w for w in found if w != window]
            return others[-1] if others else None
        dialog = wait_for("the editor's dialog", find, 20.0)
        subprocess.run(["xdotool", "windowfocus", "--sync", dialog], env=self.env, check=True)
        return dialog

    def keys(self, window, *keys):
        """Gives the window the focus and presses the keys, as a user would."""
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, check=True)
        subprocess.run(["xdotool", "key", "--delay", "60", *keys], env=self.env, check=True)

    def press(self, *keys, settle=0.3):
        """Presses keys in the window that has the focus (an open menu), then gives the
        editor a moment to open what they open."""
        if keys:
            subprocess.run(["xdotool", "key", "--delay", "60", *keys], env=self.env, check=True)
        time.sleep(settle)

    def type(self, window, text):
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, check=True)
        subprocess.run(["xdotool", "type", "--delay", "30", text], env=self.env, check=True)

    def save(self, window, name, expected, timeout=60.0):
        """Saves with ctrl+s until the file holds what is expected (the editor may still be
        running the command, or have inserted part of its output); then returns the file's
        content. expected: the bytes, or a function that tells whether the content will do."""
        matches = expected if callable(expected) else (lambda data: data == expected)
        deadline = time.monotonic() + timeout
        while True:
            self.keys(window, "ctrl+s")
            try:
                wait_for(f"{name} to be saved", lambda: matches(self.read(name)), 1.0)
                return self.read(name)
            except AssertionError:
                if time.monotonic() > deadline:
                    return self.read(name)

    def title(self, window):
        return subprocess.run(["xdotool", "getwindowname", window], env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def edit_from_the_tools_submenu(self, window, submenu_key):
        """Runs Edit Selected Snippet, the last entry of the Caprello submenu that Tools (alt+t)
        opens with submenu_key: up from the submenu's first entry round to its last."""
        self.keys(window, "alt+t")
        self.press(submenu_key)
        self.press("Right")
        self.press("Up", "Return")

    def check_cancel_leaves_the_document_untouched(self, editor, start, run_edit):
        """Edit Selected Snippet with the wizard cancelled: the document stays unmodified (its
        title unchanged), and the selection is still there: a key typed replaces it.
        start(name) opens the file and returns its window; run_edit(window) runs the entry
        with the second line selected."""
        program = self.stand_in_program(CANCEL_STAND_IN)
        self.editors("install", editor, program_dir=program)
        page = b"<p>\n<b>old</b>\n</p>\n"
        self.write("page.htm", page)
        window = start("page.htm")
        self.keys(window, "ctrl+Home", "Down", "shift+End")
        time.sleep(0.5)
        title = self.title(window)
        run_edit(window)
        wait_for("the program to end", lambda: os.path.exists(self.path("cancelled")), 30.0)
        time.sleep(OUTPUT_SETTLE)
        self.assertEqual(self.title(window), title, "the document shows a change")
        self.type(window, "X")
        expected = b"<p>\nX\n</p>\n"
        self.assertEqual(self.save(window, "page.htm", expected), expected)

    def assert_install_twice_then_remove_restores(self, editor, program_dir=None):
        """install changes the home, a second install changes nothing, remove gives the home
        back as it was, byte for byte."""
        before = tree(self.home)
        self.assertEqual(self.editors("status", editor, program_dir=program_dir),
                         f"{editor}: not installed\n")
        self.assertEqual(self.editors("install", editor, program_dir=program_dir),
                         f"{editor}: installed, classic form\n")
        installed = tree(self.home)
        self.assertNotEqual(installed, before)
        self.editors("install", editor, program_dir=program_dir)
        self.assertEqual(tree(self.home), installed, "a second install changed something")
        self.assertEqual(self.editors("remove", editor, program_dir=program_dir),
                         f"{editor}: not installed\n")
        # A settings file that install changed is written again, with the same bytes.
        self.assertEqual(without_times(tree(self.home)), without_times(before),
                         "remove left something or took too much")

"""What the editor tests share: the program folder, the snippets to expect, temporary homes,
and a private X display for a wizard's dialog (from xsession, shared with the desktop tests)."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from xsession import XSession, start, stop, without_display

PROGRAM_DIR = os.environ["CAPRELLO_PROGRAM_DIR"]
CAPRELLO = os.path.join(PROGRAM_DIR, "Caprello")
SNIPPET_TOOL = os.path.join(PROGRAM_DIR, "caprello-snippet")
EDITORS_DIR = os.path.join(PROGRAM_DIR, "editors")
CAPRELLO_EDITORS = os.path.join(EDITORS_DIR, "caprello-editors")

def snippet(word, snippet_id=None, *settings):
    """caprello-snippet's output for word, as the editor gets it: line feeds between lines."""
    args = [SNIPPET_TOOL, word]
    if snippet_id is not None:
        args += ["--snippet-id", snippet_id]
    out = subprocess.run(args + list(settings), check=True, capture_output=True).stdout
    return out.replace(b"\r", b"\n")


SNIPPET_ID = re.compile(rb"(?<![0-9])[1-9][0-9]{0,6}(?![0-9])")


def expected_like(word, inserted, *settings):
    """caprello-snippet's snippet for word with the snippet id found in the inserted text,
    so that a snippet with a random id can be compared byte for byte."""
    for match in SNIPPET_ID.finditer(inserted):
        candidate = snippet(word, match.group().decode(), *settings)
        if candidate in inserted:
            return candidate
    return snippet(word, None, *settings)


def insert_at(text, line, column, inserted):
    """text with inserted put before byte column of line (both from 1), its line feeds made
    the line separators text uses."""
    newline = b"\r\n" if b"\r\n" in text else b"\n"
    lines = text.split(newline)
    offset = sum(len(l) + len(newline) for l in lines[:line - 1]) + column - 1
    return text[:offset] + inserted.replace(b"\n", newline) + text[offset:]


def tree(root):
    """Every file, link and folder below root: its kind, content or target, and times."""
    found = {}
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root)
            info = os.lstat(path)
            if os.path.islink(path):
                found[relative] = ("link", os.readlink(path))
            elif os.path.isdir(path):
                found[relative] = ("folder",)
            else:
                with open(path, "rb") as f:
                    found[relative] = ("file", f.read(), info.st_mtime_ns, info.st_mode)
    return found


class EditorTest(unittest.TestCase):
    """A temporary home and working folder for each test."""

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="caprello-editor-test-")
        self.addCleanup(shutil.rmtree, self.home, True)
        self.env = without_display()
        self.env.update(HOME=self.home, TMPDIR=self.home)
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "CAPRELLO_AUTOMATION_PATH",
                     "NVIM", "NVIM_LISTEN_ADDRESS", "EMACS_SOCKET_NAME"):
            self.env.pop(name, None)

    def path(self, *parts):
        return os.path.join(self.home, *parts)

    def write(self, name, data):
        path = self.path(name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def check_edit(self, edit_lines_2_and_3):
        """edit_lines_2_and_3(program): an editor run that hands lines 2 and 3 of page.htm to
        program's EDIT command, replaces them with its output and saves. Output replaces the
        lines, in the file's line separators; no output leaves them as they were."""
        text = b"<p>one</p>\r\n<b>two</b>\r\n<i>three</i>\r\n"
        cases = [
            ("replaced", '[ "$1" = EDIT ] && tr a-z A-Z', b"<p>one</p>\r\n<B>TWO</B>\r\n<I>THREE</I>\r\n"),
            ("no output keeps the lines", "cat > /dev/null", text),
        ]
        for name, script, expected in cases:
            with self.subTest(name):
                self.write("page.htm", text)
                edit_lines_2_and_3(self.stand_in("program", script))
                self.assertEqual(self.read("page.htm"), expected)

    def editors(self, *args, expect=0, program_dir=None):
        """Runs caprello-editors (from program_dir's copy when given) in the temporary home;
        its output."""
        command = os.path.join(program_dir, "editors", "caprello-editors") if program_dir else CAPRELLO_EDITORS
        done = subprocess.run([command, *args], env=self.env, cwd=self.home,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=400)
        self.assertEqual(done.returncode, expect, done.stderr)
        return done.stdout

    def stand_in(self, name, script):
        """An executable shell script standing in for the program."""
        path = self.write(name, b"#!/bin/sh\n" + script.encode() + b"\n")
        os.chmod(path, 0o755)
        return path


class WizardDialogTest(EditorTest):
    """A wizard through its dialog on a private display, started from an editor."""

    @classmethod
    def setUpClass(cls):
        cls.x = XSession().start()

    @classmethod
    def tearDownClass(cls):
        cls.x.close()

    def check_clock_dialog(self, editor_command):
        """editor_command: an editor run that opens page.htm, runs the Clock command with the
        cursor after "now: ", waits for it and saves. OK inserts the snippet; Cancel nothing."""
        for key, inserted in (("Return", True), ("Escape", False)):
            with self.subTest(key):
                self.write("page.htm", b"<p>now: </p>\n")
                editor = start(editor_command, env=self.x.apply(self.env), cwd=self.home,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
                try:
                    self.x.key(self.x.window("Clock - Caprello"), key)
                    self.assertEqual(editor.wait(timeout=60), 0, editor.stderr.read())
                finally:
                    stop(editor)
                page = self.read("page.htm")
                clock = expected_like("Clock", page) if inserted else b""
                self.assertEqual(page, b"<p>now: " + clock + b"</p>\n")

"""The FrontPage.Editor.4.0 automation servers against a running Neovim, Emacs server and
gvim: a launcher copy started with CAPRELLO_AUTOMATION_PATH naming a server's folder inserts
at the running editor's cursor, and the server answers the text-inserted result.

Usage: servers_test.py neovim|emacs|gvim [unittest options]"""

import os
import subprocess
import sys
import unittest

from editor_support import EDITORS_DIR, PROGRAM_DIR, EditorTest, insert_at, snippet
from xsession import XSession, require_tool, start, stop, wait_for

EDITOR = sys.argv[1] if len(sys.argv) > 1 else "neovim"
AUTOMATION = os.path.join(EDITORS_DIR, "automation", EDITOR)
SERVER = os.path.join(AUTOMATION, "FrontPage.Editor.4.0")
PLUGIN = os.path.join(EDITORS_DIR, "vim")
LAST_MODIFIED = os.path.join(PROGRAM_DIR, "menu", "LastModified")


class RunningEditor:
    """One editor, started with page.htm open and the cursor at a given place."""

    def __init__(self, test, line, column):
        self.test = test
        self.env = dict(test.env)
        if EDITOR == "neovim":
            # Without an address given, the server finds the socket of the user's Neovim.
            self.process = start([require_tool("nvim"), "--headless", "-n", "-u", "NONE", "-i", "NONE",
                                  "--cmd", "set rtp^=" + PLUGIN, "--cmd", "runtime plugin/caprello.vim",
                                  "page.htm", "-c", f"call cursor({line}, {column})"],
                                 env=self.env, cwd=test.home, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for("Neovim's socket", self.socket)
        elif EDITOR == "emacs":
            self.env["CAPRELLO_EMACS_SERVER"] = "caprello-test"
            self.process = start([require_tool("emacs"), "-Q", "--fg-daemon=caprello-test"],
                                 env=self.env, cwd=test.home, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for("the Emacs server", lambda: self.emacs_eval("t") == "t")
            self.emacs_eval(f'(progn (find-file "{test.path("page.htm")}") (goto-char (point-min))'
                            f' (forward-line {line - 1}) (forward-char {column - 1}))')
        else:
            self.env = test.x.apply(self.env)
            self.process = start([require_tool("vim"), "-g", "-f", "-N", "-u", "NONE", "-i", "NONE",
                                  "--servername", "CAPRELLOTEST",
                                  "--cmd", "set rtp^=" + PLUGIN, "--cmd", "runtime plugin/caprello.vim",
                                  "page.htm", "-c", f"call cursor({line}, {column})"],
                                 env=self.env, cwd=test.home, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for("gvim's server", lambda: "CAPRELLOTEST" in self.vim("--serverlist"))
            wait_for("gvim to open the page",
                     lambda: self.vim("--servername", "CAPRELLOTEST", "--remote-expr", "line('.')") == str(line))

    def socket(self):
        for entry in os.listdir(self.test.home):
            path = os.path.join(self.test.home, entry, "0")
            if entry.startswith("nvim") and os.path.exists(path):
                return path
        return None

    def vim(self, *args):
        return subprocess.run([require_tool("vim"), *args], env=self.env, cwd=self.test.home,
                              capture_output=True, text=True, timeout=20).stdout.strip()

    def emacs_eval(self, expression):
        done = subprocess.run([require_tool("emacsclient"), "--socket-name=caprello-test", "--eval", expression],
                              env=self.env, cwd=self.test.home, capture_output=True, text=True, timeout=20)
        return done.stdout.strip() if done.returncode == 0 else None

    def run(self, command):
        """Runs an Ex command (Vim, Neovim) or a Lisp form (Emacs) in the editor."""
        if EDITOR == "emacs":
            return self.emacs_eval(command)
        if EDITOR == "gvim":
            return self.vim("--servername", "CAPRELLOTEST", "--remote-expr", f"execute({command!r})")
        return subprocess.run([require_tool("nvim"), "--server", self.socket(), "--remote-expr",
                               f"execute({command!r})"], env=self.env, cwd=self.test.home,
                              capture_output=True, timeout=20)

    def save(self):
        self.run('(with-current-buffer "page.htm" (save-buffer))' if EDITOR == "emacs" else "write")

    def read_only(self):
        self.run('(with-current-buffer "page.htm" (setq buffer-read-only t))' if EDITOR == "emacs"
                 else "setlocal nomodifiable")

    def stop(self):
        stop(self.process)


class ServerTest(EditorTest):
    @classmethod
    def setUpClass(cls):
        cls.x = XSession().start() if EDITOR == "gvim" else None

    @classmethod
    def tearDownClass(cls):
        if cls.x:
            cls.x.close()

    def editor(self, text, line, column):
        self.write("page.htm", text)
        editor = RunningEditor(self, line, column)
        self.addCleanup(editor.stop)
        return editor

    def call(self, editor, *args, text=b""):
        return subprocess.run([SERVER, *args], input=text, env=editor.env, cwd=self.home,
                              capture_output=True, timeout=60)

    def test_the_server_inserts_at_the_cursor_and_answers_inserted(self):
        cases = [
            ("middle of a line", b"<p>abcdef</p>\n<p>xyz</p>\n", 1, 7),
            ("CR LF file", b"<p>ab</p>\r\n<p>cd</p>\r\n", 2, 4),
        ]
        text = snippet("LastModified").replace(b"\n", b"\r")
        for name, page, line, column in cases:
            with self.subTest(name):
                editor = self.editor(page, line, column)
                done = self.call(editor, "vtiInsertHTML", text=text)
                self.assertEqual((done.returncode, done.stdout), (0, b"1\n"), done.stderr)
                editor.save()
                self.assertEqual(self.read("page.htm"), insert_at(page, line, column, text.replace(b"\r", b"\n")))
                editor.stop()

    def test_a_launcher_copy_inserts_into_the_running_editor(self):
        editor = self.editor(b"<p>abc</p>\n", 1, 4)
        env = dict(editor.env, CAPRELLO_AUTOMATION_PATH=AUTOMATION)
        subprocess.run([LAST_MODIFIED], env=env, cwd=self.home, check=True, timeout=20)
        expected = b"<p>" + snippet("LastModified") + b"abc</p>\n"

        def saved():
            editor.save()
            return self.read("page.htm") == expected
        wait_for("the snippet in the running editor", saved)

    def test_a_read_only_buffer_answers_not_inserted(self):
        editor = self.editor(b"<p>abc</p>\n", 1, 4)
        editor.read_only()
        done = self.call(editor, "vtiInsertHTML", text=b"<b>x</b>")
        self.assertEqual((done.returncode, done.stdout), (0, b"0\n"), done.stderr)

    def test_a_failed_insertion_says_why_naming_the_editor(self):
        # An address where no editor answers, and the reason the user is told.
        missing = os.path.join(self.home, "nvim.123.0")
        cases = {
            "neovim": ("CAPRELLO_NVIM_SERVER", missing, f"Neovim at {missing}: connection refused"),
            "emacs": ("CAPRELLO_EMACS_SERVER", "caprello-none", "Emacs at caprello-none: can't find socket"),
            "gvim": ("CAPRELLO_VIM_SERVER", "CAPRELLONONE", "Vim at CAPRELLONONE: E241: Unable to send to CAPRELLONONE"),
        }
        variable, address, reason = cases[EDITOR]
        env = dict(self.x.apply(self.env) if self.x else self.env, CAPRELLO_AUTOMATION_PATH=AUTOMATION)
        env[variable] = address
        # The server names the editor and says why, on its standard error.
        done = subprocess.run([SERVER, "vtiInsertHTML"], input=b"<b>x</b>", env=env, cwd=self.home,
                              capture_output=True, timeout=60)
        self.assertEqual((done.returncode, done.stdout), (1, b""))
        self.assertTrue(done.stderr.decode().startswith(reason), done.stderr)
        if EDITOR == "gvim":
            return  # the program's message needs the display that gvim's link needs
        # The program's message gives the reason as its second paragraph: without a display
        # it is said in one line on standard error.
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        done = subprocess.run([LAST_MODIFIED], env=env, cwd=self.home, capture_output=True, text=True, timeout=60)
        message = [line for line in done.stderr.splitlines() if "Trouble writing to the FrontPage Editor" in line]
        self.assertEqual(len(message), 1, done.stderr)
        self.assertIn("Trouble writing to the FrontPage Editor " + reason, message[0])
        self.assertNotIn("FrontPage.Editor.4.0", done.stderr)

    def test_calls_that_cannot_be_made_fail(self):
        editor = self.editor(b"<p>abc</p>\n", 1, 4)
        cases = [
            ("unknown method", ["vtiGetPageList", "0"], 1),
            ("no method", [], 2),
            ("extra argument", ["vtiInsertHTML", "1"], 2),
        ]
        for name, args, status in cases:
            with self.subTest(name):
                done = self.call(editor, *args, text=b"<b>x</b>")
                self.assertEqual((done.returncode, done.stdout), (status, b""))
                self.assertTrue(done.stderr)
        editor.stop()
        with self.subTest("no editor running"):
            done = self.call(editor, "vtiInsertHTML", text=b"<b>x</b>")
            self.assertEqual((done.returncode, done.stdout), (1, b""))
            self.assertTrue(done.stderr)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)

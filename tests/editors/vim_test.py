"""The Vim plugin in Vim 9 and Neovim 0.7 (one plugin for both): the snippet goes in at the
cursor, in the file's own line separators; a wizard through its dialog; re-editing lines.

Usage: vim_test.py vim|nvim [unittest options]"""

import os
import subprocess
import sys
import unittest

from editor_support import EDITORS_DIR, EditorTest, WizardDialogTest, insert_at, require_tool, snippet

EDITOR = sys.argv[1] if len(sys.argv) > 1 else "vim"
PLUGIN = os.path.join(EDITORS_DIR, "vim")

# Waits for the plugin's jobs; a job still running after the time limit fails the script.
WAIT = """
let s:start = reltime()
while g:caprello_running > 0
  if reltimefloat(reltime(s:start)) > {timeout}
    cquit!
  endif
  sleep 20m
endwhile
"""


def vim_command(script):
    if EDITOR == "nvim":
        return [require_tool("nvim"), "--headless", "-n", "-u", "NONE", "-i", "NONE",
                "--cmd", "set rtp^=" + PLUGIN, "--cmd", "runtime plugin/caprello.vim", "-S", script]
    return [require_tool("vim"), "-Es", "-N", "-u", "NONE", "-i", "NONE",
            "--cmd", "set rtp^=" + PLUGIN, "--cmd", "runtime plugin/caprello.vim", "-S", script]


class VimTest(EditorTest):
    def run_script(self, body, timeout=120):
        """Runs body (Vim script) in a headless editor; it ends with :wqall or an error."""
        script = self.write("test.vim", (body + "\nwqall!\n").encode())
        done = subprocess.run(vim_command(script), env=self.env, cwd=self.home, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=timeout)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))

    def edit(self, commands, program=None):
        prefix = f"let g:caprello_program = '{program}'\n" if program else ""
        return prefix + "edit page.htm\n" + commands + WAIT.format(timeout=60)

    def test_last_modified_goes_in_at_the_cursor_with_the_files_line_separators(self):
        expected = snippet("LastModified")
        cases = [
            # file, line, column (bytes), how the command is given
            ("middle of a line", b"<p>abcdef</p>\n<p>xyz</p>\n", 1, 7, "Caprello LastModified"),
            ("start of the file", b"<p>abc</p>\n", 1, 1, "Caprello lastmodified"),
            ("last character of a line", b"<p>abc</p>\n<p>x</p>\n", 2, 8, "Caprello LastModified"),
            # Vim ends every line it writes to an empty file with a line separator.
            ("empty file", b"", 1, 1, "Caprello LastModified"),
            ("CR LF file", b"<p>ab</p>\r\n<p>cd</p>\r\n", 2, 4, "Caprello LastModified"),
            ("from the menu", b"<p>abcdef</p>\n", 1, 4, "emenu Caprello.Last\\ Modified"),
        ]
        for name, text, line, column, command in cases:
            with self.subTest(name):
                self.write("page.htm", text)
                self.run_script(self.edit(f"call cursor({line}, {column})\n{command}\n"))
                self.assertEqual(self.read("page.htm"),
                                 insert_at(text, line, column, expected) + (b"\n" if not text else b""))

    def test_nothing_goes_in_when_the_program_writes_nothing_or_fails(self):
        cases = [
            ("cancelled", "exit 0"),
            ("failed", "echo 'no such command' >&2; exit 1"),
            ("missing program", None),
        ]
        for name, script in cases:
            with self.subTest(name):
                program = self.stand_in("program", script) if script else self.path("nothing-here")
                self.write("page.htm", b"<p>abc</p>\n")
                self.run_script(self.edit("call cursor(1, 4)\nCaprello Clock\n", program))
                self.assertEqual(self.read("page.htm"), b"<p>abc</p>\n")

    def test_the_words_complete_and_make_the_menu(self):
        self.write("page.htm", b"")
        self.run_script(
            "edit page.htm\n"
            "call setline(1, getcompletion('Caprello Cur', 'cmdline'))\n"
            "call append('$', len(split(execute('menu Caprello'), \"\\n\")))\n")
        words, menu_lines = self.read("page.htm").decode().rsplit("\n", 2)[0:2]
        self.assertEqual(words, "CurrentDate\nCurrentTime")
        self.assertGreater(int(menu_lines), 17)

    def test_edit_replaces_the_selected_lines_with_the_programs_output(self):
        self.check_edit(lambda program: self.run_script(self.edit("2,3CaprelloEdit\n", program)))


class VimWizardTest(WizardDialogTest):
    def test_clock_dialog_ok_inserts_and_cancel_does_not(self):
        script = self.write("test.vim", ("edit page.htm\ncall cursor(1, 9)\nCaprello Clock\n"
                                         + WAIT.format(timeout=60) + "wqall!\n").encode())
        self.check_clock_dialog(vim_command(script))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)

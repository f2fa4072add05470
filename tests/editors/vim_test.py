"""The Vim plugin in Vim 9 and Neovim 0.7 (one plugin for both): the snippet goes in at the
cursor, in the file's own line separators; a wizard through its dialog; re-editing lines.

Usage: vim_test.py vim|nvim [unittest options]"""

import os
import subprocess
import sys
import unittest

from editor_support import EDITORS_DIR, EditorTest, WizardDialogTest, expected_like, insert_at, snippet
from xsession import require_tool, start, stop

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


# A stand-in for the program that waits, as a wizard's dialog does, until the editor script
# has made its changes and writes the file "go"; then it answers.
WAITING_PROGRAM = 'while [ ! -e go ]; do sleep 0.02; done; rm go\n'


def vim_command(script, ex_mode=True):
    """The editor running script; ex_mode=False: Vim in its Normal mode, as a user has it
    (keys fed to it work as typed), not as an Ex-mode script."""
    if EDITOR == "nvim":
        return [require_tool("nvim"), "--headless", "-n", "-u", "NONE", "-i", "NONE",
                "--cmd", "set rtp^=" + PLUGIN, "--cmd", "runtime plugin/caprello.vim", "-S", script]
    return [require_tool("vim"), "-Es" if ex_mode else "--not-a-term", "-N", "-u", "NONE", "-i", "NONE",
            "--cmd", "set rtp^=" + PLUGIN, "--cmd", "runtime plugin/caprello.vim", "-S", script]


class VimTest(EditorTest):
    def run_script(self, body, timeout=120, ex_mode=True):
        """Runs body (Vim script) in a headless editor; it ends with :wqall or an error."""
        script = self.write("test.vim", (body + "\nwqall!\n").encode())
        done = subprocess.run(vim_command(script, ex_mode), env=self.env, cwd=self.home, stdin=subprocess.DEVNULL,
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

    def test_insert_mode_at_the_end_of_a_line_inserts_after_its_last_character(self):
        program = self.stand_in("program", "printf '<!--new-->'")
        text = b"<p>abc</p>\n<p>Hello world</p>\n"
        cases = [
            # keys, the second line afterwards
            ("A<C-o>:", "A\\<C-o>:Caprello CurrentDate\\<CR>\\<Esc>", b"<p>Hello world</p><!--new-->"),
            ("i<C-o>: before the last character", "$i\\<C-o>:Caprello CurrentDate\\<CR>\\<Esc>",
             b"<p>Hello world</p<!--new-->>"),
            ("Normal mode on the last character", "$:Caprello CurrentDate\\<CR>", b"<p>Hello world</p<!--new-->>"),
            ("A<C-o>: on an empty line", "3GA\\<C-o>:Caprello CurrentDate\\<CR>\\<Esc>", b"<p>Hello world</p>"),
        ]
        for name, keys, second in cases:
            with self.subTest(name):
                self.write("page.htm", text + b"\n")
                self.run_script(self.edit(f'2\ncall feedkeys("{keys}", "xt")\n', program), ex_mode=False)
                last = b"<!--new-->\n" if second == b"<p>Hello world</p>" else b"\n"
                self.assertEqual(self.read("page.htm"), b"<p>abc</p>\n" + second + b"\n" + last)

    def test_the_snippet_follows_the_text_edited_while_the_wizard_is_open(self):
        program = self.stand_in("program", WAITING_PROGRAM + "printf '<i>new</i>'")
        text = b"<p>one</p>\n<p>two</p>\n"
        cases = [
            ("a line added above", "normal! ggOadded", b"added\n<p>one</p>\n<p>t<i>new</i>wo</p>\n"),
            ("text typed before it", "normal! 2G0ixy", b"<p>one</p>\nxy<p>t<i>new</i>wo</p>\n"),
            ("a line removed above", "1delete", b"<p>t<i>new</i>wo</p>\n"),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                self.write("page.htm", text)
                self.run_script(self.edit(f"call cursor(2, 5)\nCaprello Clock\n{change}\n"
                                          "call writefile([], 'go')\n", program))
                self.assertEqual(self.read("page.htm"), expected)

    def test_edit_replaces_the_selected_lines_where_they_are_when_the_wizard_is_done(self):
        program = self.stand_in("program", WAITING_PROGRAM + '[ "$1" = EDIT ] && tr a-z A-Z')
        lines = [f"<p>line {n}</p>".encode() for n in range(1, 32)]
        text = b"\n".join(lines) + b"\n"
        upper = [l.upper() for l in lines]
        cases = [
            # the change made meanwhile, the file afterwards, what the editor says
            ("a line added above", "normal! ggOadded",
             [b"added"] + lines[:2] + upper[2:] + [b""], None),
            ("a line added below", "normal! Gonew",
             lines[:2] + upper[2:] + [b"new", b""], None),
            ("the lines deleted", "3,31delete", lines[:2] + [b""], "nothing replaced"),
            ("a line of them changed", "normal! 5GAx", lines[:4] + [lines[4] + b"x"] + lines[5:] + [b""],
             "nothing replaced"),
        ]
        for name, change, expected, message in cases:
            with self.subTest(name):
                self.write("page.htm", text)
                self.run_script(self.edit(f"3,31CaprelloEdit\n{change}\ncall writefile([], 'go')\n", program)
                                + "\ncall writefile(split(execute('messages'), \"\\n\"), 'messages')")
                self.assertEqual(self.read("page.htm"), b"\n".join(expected))
                said = self.read("messages").decode()
                if message:
                    self.assertIn(message, said)
                else:
                    self.assertNotIn("Caprello:", said)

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


class VimInstalledModernTest(WizardDialogTest):
    """Installed by caprello-editors with --modern, the plugin's commands write the modern
    form; installed again without it, the classic form."""

    def clock_through_the_installed_plugin(self):
        script = self.write("test.vim", ("edit page.htm\ncall cursor(1, 9)\nCaprello Clock\n"
                                         + WAIT.format(timeout=60) + "wqall!\n").encode())
        if EDITOR == "nvim":
            command = [require_tool("nvim"), "--headless", "-n", "-i", "NONE", "-S", script]
        else:
            command = [require_tool("vim"), "-Es", "-N", "-i", "NONE", "-S", script]
        self.write("page.htm", b"<p>now: </p>\n")
        editor = start(command, env=self.x.apply(self.env), cwd=self.home, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            self.x.key(self.x.window("Clock - Caprello"), "Return")
            self.assertEqual(editor.wait(timeout=60), 0, editor.stderr.read())
        finally:
            stop(editor)
            editor.stderr.close()
        return self.read("page.htm")

    def test_installed_with_modern_the_clock_is_the_modern_one_until_installed_again(self):
        name = "neovim" if EDITOR == "nvim" else "vim"
        hint = (" (:Caprello WORD, Tab completes; no key is mapped: :help caprello-mapping suggests"
                " nnoremap <Leader>c :Caprello<Space>)\n")
        for option, form, settings in (("--modern", "modern form", ["--modern"]), (None, "classic form", [])):
            with self.subTest(form):
                self.assertEqual(self.editors("install", *filter(None, [option]), name), f"{name}: installed, {form}{hint}")
                self.assertEqual(self.editors("status", name), f"{name}: installed, {form}{hint}")
                page = self.clock_through_the_installed_plugin()
                clock = expected_like("Clock", page, *settings)
                self.assertEqual(page, b"<p>now: " + clock + b"</p>\n")
                self.assertEqual(b'data-caprello="clock"' in clock, bool(settings), clock)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)

"""The Emacs package caprello.el in Emacs 28: the snippet goes in at point, in the file's own
line separators; the menu; a wizard through its dialog; re-editing a region."""

import os
import subprocess
import unittest

from editor_support import EDITORS_DIR, EditorTest, WizardDialogTest, insert_at, require_tool, snippet

PACKAGE = os.path.join(EDITORS_DIR, "emacs", "caprello.el")

# Waits for the package's processes; one still running after the time limit fails the run.
WAIT = """
(let ((deadline (+ (float-time) {timeout})))
  (while (seq-some (lambda (p) (string-prefix-p "caprello" (process-name p))) (process-list))
    (when (> (float-time) deadline) (kill-emacs 3))
    (accept-process-output nil 0.05)))
"""


def emacs_command(body):
    return [require_tool("emacs"), "-Q", "--batch", "--eval",
            f"(progn (load {lisp_string(PACKAGE)} nil t) {body})"]


def lisp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class EmacsTest(EditorTest):
    def run_lisp(self, body, timeout=120):
        done = subprocess.run(emacs_command(body), env=self.env, cwd=self.home,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        return done

    def edit(self, commands, program=None):
        setting = f"(setq caprello-program {lisp_string(program)})" if program else ""
        return (setting + '(find-file "page.htm") (setq require-final-newline nil)' + commands
                + WAIT.format(timeout=60) + "(save-buffer)")

    def at(self, line, column):
        return f"(goto-char (point-min)) (forward-line {line - 1}) (forward-char {column - 1})"

    def test_last_modified_goes_in_at_point_with_the_files_line_separators(self):
        expected = snippet("LastModified")
        cases = [
            ("middle of a line", b"<p>abcdef</p>\n<p>xyz</p>\n", 1, 7, '(caprello "LastModified")'),
            ("start of the file", b"<p>abc</p>\n", 1, 1, '(caprello "lastmodified")'),
            ("end of the file", b"<p>abc</p>\n<p>x</p>", 2, 9, '(caprello "LastModified")'),
            ("empty file", b"", 1, 1, '(caprello "LastModified")'),
            ("CR LF file", b"<p>ab</p>\r\n<p>cd</p>\r\n", 2, 4, '(caprello "LastModified")'),
            ("from the menu", b"<p>abcdef</p>\n", 1, 4,
             "(call-interactively (lookup-key (caprello-menu nil) [caprello-LastModified]))"),
        ]
        for name, text, line, column, command in cases:
            with self.subTest(name):
                self.write("page.htm", text)
                self.run_lisp(self.edit(self.at(line, column) + command))
                self.assertEqual(self.read("page.htm"), insert_at(text, line, column, expected))

    def test_nothing_goes_in_when_the_program_writes_nothing_or_fails(self):
        cases = [
            ("cancelled", "exit 0", None),
            ("failed", "echo 'no such command' >&2; exit 1", "no such command"),
        ]
        for name, script, message in cases:
            with self.subTest(name):
                self.write("page.htm", b"<p>abc</p>\n")
                done = self.run_lisp(self.edit(self.at(1, 4) + '(caprello "Clock")',
                                               self.stand_in("program", script)))
                self.assertEqual(self.read("page.htm"), b"<p>abc</p>\n")
                if message:
                    self.assertIn(message, done.stderr.decode())

    def test_the_menu_bar_has_one_entry_per_command(self):
        done = self.run_lisp(
            "(princ (if (lookup-key global-map [menu-bar caprello]) \"in the menu bar\" \"missing\"))"
            "(dolist (item (cdr (caprello-menu nil)))"
            "  (when (and (consp item) (stringp (nth 2 item))) (princ (format \"\\n%s=%s\" (car item) (nth 2 item)))))")
        out = done.stdout.decode().splitlines()
        with open(os.path.join(EDITORS_DIR, "commands.tsv")) as commands:
            rows = [l.rstrip("\n").split("\t") for l in commands if l.strip() and not l.startswith("#")]
        self.assertEqual(out, ["in the menu bar"] + [f"caprello-{word}={label}" for word, label in rows]
                         + ["caprello-separator=--", "caprello-edit-region=Edit Snippet"])

    def test_edit_region_replaces_the_region_with_the_programs_output(self):
        self.check_edit(lambda program: self.run_lisp(
            self.edit("(caprello-edit-region (progn (forward-line 1) (point)) (point-max))", program)))


class EmacsWizardTest(WizardDialogTest):
    def test_clock_dialog_ok_inserts_and_cancel_does_not(self):
        self.check_clock_dialog(emacs_command('(find-file "page.htm") (goto-char 9) (caprello "Clock")'
                                              + WAIT.format(timeout=60) + "(save-buffer)"))


if __name__ == "__main__":
    unittest.main(verbosity=2)

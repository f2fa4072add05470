"""The Emacs package caprello.el in Emacs 28: the snippet goes in at point, in the file's own
line separators; the menu; a wizard through its dialog; re-editing a region; installed by
caprello-editors, it stays through package.el's own housekeeping."""

import os
import shutil
import subprocess
import unittest

from editor_support import CAPRELLO, EDITORS_DIR, EditorTest, WizardDialogTest, insert_at, snippet, tree
from xsession import require_tool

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


# A user's init file that keeps the packages they chose, as Customize writes it.
def users_init(selected):
    return (b";; my own settings\n(custom-set-variables\n '(package-selected-packages '("
            + selected.encode() + b")))\n(setq inhibit-startup-screen t)\n")


# A package of the user's own, installed with package.el.
MINE = {
    ".emacs.d/elpa/mine-1.0/mine-pkg.el": b'(define-package "mine" "1.0" "Mine.")\n',
    ".emacs.d/elpa/mine-1.0/mine-autoloads.el": b"(defun mine-hello () (interactive))\n",
}

# The Emacs session of a user: packages activated, then the init file loaded, as at start-up.
SESSION = """
(progn
  (package-activate-all)
  (setq user-init-file (expand-file-name "~/.emacs.d/init.el"))
  (load user-init-file nil t)
  {body})
"""

CAPRELLO_THERE = ("(princ (if (and (commandp 'caprello) (commandp 'caprello-edit-region)"
                  " (lookup-key global-map [menu-bar caprello])) \"caprello\" \"gone\"))")


class EmacsInstallTest(EditorTest):
    def session(self, body, answers=b""):
        done = subprocess.run([require_tool("emacs"), "--batch", "--eval", SESSION.format(body=body)],
                              env=self.env, cwd=self.home, input=answers, capture_output=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        return done.stdout.decode()

    def autoremove(self):
        """M-x package-autoremove, its questions answered yes: whether to remove every package
        when none is selected, then whether to remove those it found unneeded (a "y or n"
        question asked again after "yes")."""
        self.session("(package-autoremove)", answers=b"yes\ny\n")

    def test_package_autoremove_keeps_caprello_and_the_users_init_file(self):
        cases = [
            ("another package selected", "mine", MINE, "caprello mine"),
            ("nothing selected", "", {}, "caprello"),
        ]
        for name, selected, packages, expected in cases:
            with self.subTest(name):
                shutil.rmtree(self.home)
                os.mkdir(self.home)
                self.write(".emacs.d/init.el", users_init(selected))
                for path, data in packages.items():
                    self.write(path, data)
                self.assertEqual(self.editors("install", "emacs"), "emacs: installed, classic form\n")
                self.autoremove()
                self.assertEqual(self.read(".emacs.d/init.el"), users_init(selected))
                self.assertEqual(self.session(CAPRELLO_THERE + "(when (fboundp 'mine-hello) (princ \" mine\"))"),
                                 expected)
                self.assertEqual(self.editors("status", "emacs"), "emacs: installed, classic form\n")

    def test_install_moves_a_package_installed_with_package_install_file(self):
        # What earlier versions of caprello-editors installed.
        with open(PACKAGE) as f:
            text = f.read().replace("@CAPRELLO@", CAPRELLO)
        self.write("old/caprello.el", text.encode())
        self.write(".emacs.d/init.el", users_init("mine"))
        for path, data in MINE.items():
            self.write(path, data)
        done = subprocess.run([require_tool("emacs"), "-Q", "--batch", "--eval",
                               "(progn (require 'package) (package-initialize t)"
                               " (let ((package-selected-packages '(caprello)))"
                               f" (package-install-file {lisp_string(self.path('old', 'caprello.el'))})))"],
                              env=self.env, cwd=self.home, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        os.remove(self.path("old", "caprello.el"))
        os.rmdir(self.path("old"))
        old = os.path.join(".emacs.d", "elpa", "caprello-1.0.0")
        self.assertTrue(os.path.isfile(self.path(old, "caprello.elc")))
        before = {path: data for path, data in tree(self.home).items() if not path.startswith(old)}

        self.assertEqual(self.editors("install", "emacs"), "emacs: installed, classic form\n")
        self.assertFalse(os.path.exists(self.path(old, "caprello.elc")), "the old package is still there")
        self.autoremove()
        self.assertEqual(self.session(CAPRELLO_THERE), "caprello")
        self.assertEqual(self.editors("remove", "emacs"), "emacs: not installed\n")
        self.assertEqual(tree(self.home), before)
        self.assertEqual(self.session(CAPRELLO_THERE), "gone")


if __name__ == "__main__":
    unittest.main(verbosity=2)

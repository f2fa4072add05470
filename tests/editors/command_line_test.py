"""Command-line manners: --help and --version without a display, and what `cmake --install`
puts in place (the three commands on the PATH, the man pages)."""

import os
import subprocess
import sys
import unittest

from editor_support import CAPRELLO, CAPRELLO_EDITORS, SNIPPET_TOOL, EditorTest
from xsession import require_tool

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "wizards"))
import catalog  # noqa: E402

BUILD_DIR = os.environ["CAPRELLO_BUILD_DIR"]
# Every word of the catalogue, as caprello --help lists them.
WORDS = [entry.word for entry in catalog.read()]


def project_version():
    with open(os.path.join(BUILD_DIR, "CMakeCache.txt")) as cache:
        return next(l.split("=", 1)[1].strip() for l in cache if l.startswith("CMAKE_PROJECT_VERSION:"))


class CommandLineTest(EditorTest):
    def run_tool(self, *args):
        return subprocess.run(list(args), env=self.env, cwd=self.home, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=30)

    def test_help_names_the_words_and_the_environment_without_a_display(self):
        done = self.run_tool(CAPRELLO, "--help")
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        self.assertTrue(done.stdout.startswith("Usage: caprello [--classic | --modern | --shared-script] WORD\n"),
                        done.stdout)
        words = done.stdout.split("Words:")[1].split("\n\n")[0].split()
        self.assertEqual(sorted(words), sorted(WORDS))
        for variable in ("CAPRELLO_AUTOMATION_PATH", "CAPRELLO_OUTPUT", "CAPRELLO_REGISTRY", "DISPLAY"):
            self.assertIn(variable, done.stdout)

    def test_version(self):
        version = project_version()
        cases = [
            (CAPRELLO, "caprello"),
            (SNIPPET_TOOL, "caprello-snippet"),
            (CAPRELLO_EDITORS, "caprello-editors"),
        ]
        for program, name in cases:
            with self.subTest(name):
                done = self.run_tool(program, "--version")
                self.assertEqual((done.returncode, done.stdout, done.stderr), (0, f"{name} {version}\n", ""))

    def test_an_option_is_not_taken_for_a_word_with_more_arguments(self):
        done = self.run_tool(CAPRELLO, "--help", "Clock")
        self.assertNotEqual(done.returncode, 0)
        self.assertNotIn("Usage:", done.stdout)

    def test_install_puts_the_commands_and_man_pages_in_place(self):
        prefix = self.path("prefix")
        done = self.run_tool(require_tool("cmake"), "--install", BUILD_DIR, "--prefix", prefix)
        self.assertEqual(done.returncode, 0, done.stderr)
        bin_dir = os.path.join(prefix, "bin")
        for name in ("caprello", "caprello-snippet", "caprello-editors"):
            with self.subTest(name):
                done = self.run_tool(os.path.join(bin_dir, name), "--version")
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertTrue(done.stdout.startswith(name + " "))
        done = self.run_tool(os.path.join(bin_dir, "caprello-editors"), "status", "vim")
        self.assertIn(done.stdout, ("vim: not installed\n", "vim: editor not found\n"))
        self.assertTrue(os.path.isfile(os.path.join(prefix, "lib", "caprello", "editors", "commands.tsv")))
        for page in ("caprello", "caprello-snippet", "caprello-editors"):
            with self.subTest(page):
                path = os.path.join(prefix, "share", "man", "man1", page + ".1")
                env = dict(self.env, MANWIDTH="80", LC_ALL="C.UTF-8")
                done = subprocess.run([require_tool("man"), "--warnings", "-l", path], env=env,
                                      capture_output=True, text=True, timeout=30)
                self.assertEqual((done.returncode, done.stderr), (0, ""))
                self.assertIn("SYNOPSIS", done.stdout)
                with open(path, encoding="utf-8") as f:
                    self.assertIn(f'"Caprello {project_version()}"', f.readline())


if __name__ == "__main__":
    unittest.main(verbosity=2)

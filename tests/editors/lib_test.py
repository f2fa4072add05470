"""editors/lib.bash, the helpers every caprello-editors piece builds on: our marked block in a
user's settings file goes in and out leaving the user's bytes as they were; files are written
only when they change; removal takes the folders it leaves empty and nothing else."""

import os
import subprocess
import unittest

from editor_support import EDITORS_DIR, EditorTest

BEGIN = "# >>> Caprello >>>"
END = "# <<< Caprello <<<"
BODY = "[Tools]\ncaprello=1\n"
BLOCK = f"{BEGIN}\n{BODY}{END}\n".encode()


class LibTest(EditorTest):
    def bash(self, script, stdin=b""):
        done = subprocess.run(["bash", "-c", f'source "$CAPRELLO_EDITORS_DIR/lib.bash"\n{script}'],
                              input=stdin, capture_output=True, timeout=30,
                              env=dict(self.env, CAPRELLO_EDITORS_DIR=EDITORS_DIR))
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        return done.stdout

    def add(self, body=BODY):
        self.bash(f'caprello_block_add "$HOME/rc" "{BEGIN}" "{END}"', body.encode())

    def remove(self):
        self.bash(f'caprello_block_remove "$HOME/rc" "{BEGIN}" "{END}"')

    def test_block_in_and_out_keeps_the_users_bytes(self):
        cases = [
            # the user's file, the file with our block
            ("ends with a line feed", b"a=1\nb=2\n", b"a=1\nb=2\n" + BLOCK),
            ("no final line feed", b"a=1\nb=2", BLOCK + b"a=1\nb=2"),
            ("CR LF lines", b"a=1\r\nb=2\r\n", b"a=1\r\nb=2\r\n" + BLOCK),
            ("a marker inside a line is not ours", b"x # >>> Caprello >>>\n", b"x # >>> Caprello >>>\n" + BLOCK),
            ("only blank lines", b"\n\n", b"\n\n" + BLOCK),
        ]
        for name, users, with_block in cases:
            with self.subTest(name):
                self.write("rc", users)
                self.add()
                self.assertEqual(self.read("rc"), with_block)
                mtime = os.stat(self.path("rc")).st_mtime_ns
                self.add()
                self.assertEqual(os.stat(self.path("rc")).st_mtime_ns, mtime, "rewritten though unchanged")
                self.remove()
                self.assertEqual(self.read("rc"), users)
                self.remove()
                self.assertEqual(self.read("rc"), users)

    def test_a_changed_block_is_replaced_where_it_stands(self):
        self.write("rc", b"a=1\n" + BLOCK + b"b=2\n")
        self.add("[Tools]\ncaprello=2")
        self.assertEqual(self.read("rc"), f"a=1\n{BEGIN}\n[Tools]\ncaprello=2\n{END}\nb=2\n".encode())
        self.remove()
        self.assertEqual(self.read("rc"), b"a=1\nb=2\n")

    def test_a_file_made_for_the_block_goes_with_it(self):
        self.add()
        self.assertEqual(self.read("rc"), BLOCK)
        self.remove()
        self.assertFalse(os.path.exists(self.path("rc")))

    def test_a_linked_settings_file_stays_a_link(self):
        self.write("dotfiles/rc", b"a=1\n")
        os.symlink(self.path("dotfiles/rc"), self.path("rc"))
        self.add()
        self.assertTrue(os.path.islink(self.path("rc")))
        self.assertEqual(self.read("dotfiles/rc"), b"a=1\n" + BLOCK)
        self.remove()
        self.assertEqual(self.read("dotfiles/rc"), b"a=1\n")

    def test_write_file_writes_only_changes_and_remove_prunes_empty_folders(self):
        path = self.path(".config/tool/caprello/entry")
        self.write(".config/tool/users-own", b"mine\n")
        self.bash(f'caprello_write_file "{path}"', b"one\n")
        mtime = os.stat(path).st_mtime_ns
        self.bash(f'caprello_write_file "{path}"', b"one\n")
        self.assertEqual(os.stat(path).st_mtime_ns, mtime)
        self.bash(f'caprello_write_file "{path}"', b"two\n")
        self.assertEqual(self.read(".config/tool/caprello/entry"), b"two\n")
        self.bash(f'caprello_remove_file "{path}"')
        self.assertFalse(os.path.exists(self.path(".config/tool/caprello")))
        self.assertEqual(self.read(".config/tool/users-own"), b"mine\n")

    def test_substitute_takes_values_literally(self):
        out = self.bash('caprello_substitute "p=@CAPRELLO@ q=@CAPRELLO@" CAPRELLO "/a & b/\\\\x"')
        self.assertEqual(out, b"p=/a & b/\\x q=/a & b/\\x")


    def test_caprello_output_passes_the_form_option_on_before_the_word(self):
        program = self.stand_in("program", "printf '%s\\n' \"$@\"")
        helper = os.path.join(EDITORS_DIR, "caprello-output")
        cases = [
            # arguments after the program, exit status, output
            (["Clock"], 0, b"Clock\r\n"),
            (["--modern", "Clock"], 0, b"--modern\r\nClock\r\n"),
            (["--shared-script", "Clock"], 0, b"--shared-script\r\nClock\r\n"),
            (["Clock", "--modern"], 2, b""),
        ]
        for args, status, output in cases:
            with self.subTest(args):
                done = subprocess.run([helper, "--eol", "crlf", program, *args], stdin=subprocess.DEVNULL,
                                      capture_output=True, timeout=30, env=self.env)
                self.assertEqual((done.returncode, done.stdout), (status, output), done.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)

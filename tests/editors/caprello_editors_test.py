"""caprello-editors in a temporary home: install, status and remove, twice, with the user's
own settings beside ours kept byte for byte; the installed integrations really work."""

import glob
import os
import shutil
import subprocess
import tempfile
import unittest

from editor_support import CAPRELLO_EDITORS, EDITORS_DIR, EditorTest, snippet, tree
from xsession import require_tool

# The user's own files, there before Caprello and untouched by it.
USERS_OWN = {
    ".vimrc": b"set number\n",
    ".vim/pack/mine/start/helper/plugin/helper.vim": b"let g:helper = 1\n",
    ".config/nvim/init.vim": b"set nowrap",
    ".local/share/nvim/site/pack/other/start/tool/plugin/tool.vim": b"let g:tool = 1\n",
    ".emacs.d/init.el": b";; mine\n(setq inhibit-startup-screen t)",
    ".emacs.d/elpa/archives/README": b"the user's own\n",
}


# What install and status say of an editor that has Caprello: for Vim and Neovim, also the
# command and where a key is suggested, for a user who does not know them.
VIM_HINT = (" (:Caprello WORD, Tab completes; no key is mapped: :help caprello-mapping suggests"
            " nnoremap <Leader>c :Caprello<Space>)")


def installed_line(editor, form="classic form"):
    return f"{editor}: installed, {form}" + (VIM_HINT if editor in ("vim", "neovim") else "") + "\n"


class CaprelloEditorsTest(EditorTest):
    maxDiff = None
    EDITORS = ["vim", "neovim", "emacs"]

    def setUp(self):
        super().setUp()
        for editor in ("vim", "nvim", "emacs"):
            require_tool(editor)
        for name, data in USERS_OWN.items():
            self.write(name, data)

    def assert_users_own_kept(self):
        for name, data in USERS_OWN.items():
            self.assertEqual(self.read(name), data, name)

    def test_install_twice_then_remove_twice_over(self):
        before = tree(self.home)
        self.assertEqual(self.editors("status", *self.EDITORS),
                         "".join(f"{e}: not installed\n" for e in self.EDITORS))
        for round in (1, 2):
            with self.subTest(round=round):
                self.assertEqual(self.editors("install", *self.EDITORS),
                                 "".join(installed_line(e) for e in self.EDITORS))
                self.assert_users_own_kept()
                installed = tree(self.home)
                self.assertNotEqual(installed, before)
                self.editors("install", *self.EDITORS)
                self.assertEqual(tree(self.home), installed, "a second install changed something")
                self.assertEqual(self.editors("status", *self.EDITORS),
                                 "".join(installed_line(e) for e in self.EDITORS))
                self.assertEqual(self.editors("remove", *self.EDITORS),
                                 "".join(f"{e}: not installed\n" for e in self.EDITORS))
                self.assertEqual(tree(self.home), before, "remove left something or took too much")

    def test_every_editor_found_installs_and_removes_without_names(self):
        before = tree(self.home)
        out = self.editors("install")
        for editor in self.EDITORS:
            self.assertIn(installed_line(editor), out)
        self.assert_users_own_kept()
        self.editors("remove")
        self.assertEqual(tree(self.home), before)

    def test_the_installed_integrations_insert_the_snippet(self):
        self.editors("install", *self.EDITORS)
        expected = snippet("LastModified")
        cases = {
            "vim": [require_tool("vim"), "-Es", "-N", "-i", "NONE", "page.htm",
                    "-c", "call cursor(1, 4) | Caprello LastModified",
                    "-c", "while g:caprello_running | sleep 20m | endwhile", "-c", "wqall!"],
            "neovim": [require_tool("nvim"), "--headless", "-n", "-i", "NONE", "page.htm",
                       "-c", "call cursor(1, 4) | Caprello LastModified",
                       "-c", "while g:caprello_running | sleep 20m | endwhile", "-c", "wqall!"],
            "emacs": [require_tool("emacs"), "--batch", "--eval",
                      '(progn (package-activate-all) (find-file "page.htm") (goto-char 4)'
                      ' (caprello "LastModified")'
                      ' (while (process-list) (accept-process-output nil 0.05)) (save-buffer))'],
        }
        for editor, command in cases.items():
            with self.subTest(editor):
                self.write("page.htm", b"<p>abc</p>\n")
                done = subprocess.run(command, env=self.env, cwd=self.home, stdin=subprocess.DEVNULL,
                                      capture_output=True, timeout=60)
                self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
                self.assertEqual(self.read("page.htm"), b"<p>" + expected + b"abc</p>\n")

    def test_installed_with_a_form_the_entries_pass_its_option_and_status_names_it(self):
        # A program folder whose main program writes out its arguments.
        folder = tempfile.mkdtemp(prefix="program-", dir=self.home)
        subprocess.run(["cp", "-r", EDITORS_DIR, folder], check=True)
        self.stand_in(os.path.relpath(os.path.join(folder, "Caprello"), self.home), "printf '%s|' \"$@\"")
        # Every editor installs with the form; those that run headless are run.
        editors = self.EDITORS + ["kate", "gedit", "bluefish", "geany"]
        for tool in ("kate", "gedit", "bluefish", "geany"):
            require_tool(tool)
        with open(os.path.join(EDITORS_DIR, "commands.tsv")) as listed:
            commands = [line for line in listed if line.strip() and not line.startswith("#")]
        wait = ["-c", "while g:caprello_running | sleep 20m | endwhile", "-c", "wqall!"]
        runs = {
            "vim": [require_tool("vim"), "-Es", "-N", "-i", "NONE", "page.htm",
                    "-c", "call cursor(1, 4) | Caprello LastModified", *wait],
            "neovim": [require_tool("nvim"), "--headless", "-n", "-i", "NONE", "page.htm",
                       "-c", "call cursor(1, 4) | Caprello LastModified", *wait],
            "emacs": [require_tool("emacs"), "--batch", "--eval",
                      '(progn (package-activate-all) (find-file "page.htm") (goto-char 4)'
                      ' (caprello "LastModified")'
                      ' (while (process-list) (accept-process-output nil 0.05)) (save-buffer))'],
            # gedit runs its tool as a program, its output going in at the cursor.
            "gedit": [self.path(".config", "gedit", "tools", "caprello-lastmodified")],
            # Edit Selected Snippet gets no option: it keeps the form of the snippet it edits.
            "vim EDIT": [require_tool("vim"), "-Es", "-N", "-i", "NONE", "page.htm", "-c", "1CaprelloEdit", *wait],
        }
        # What the editors keep for themselves while they run stays out of the home.
        caches = tempfile.mkdtemp(prefix="caprello-editor-caches-")
        self.addCleanup(shutil.rmtree, caches, True)
        env = dict(self.env, XDG_CACHE_HOME=os.path.join(caches, "cache"), XDG_STATE_HOME=os.path.join(caches, "state"))
        before = tree(self.home)
        forms = [(["--modern"], "modern form", "--modern|"),
                 (["--shared-script"], "modern form, shared script", "--shared-script|"),
                 ([], "classic form", "")]
        for option, form, passed in forms:
            with self.subTest(form):
                status = "".join(installed_line(e, form) for e in editors)
                self.assertEqual(self.editors("install", *option, *editors, program_dir=folder), status)
                self.assertEqual(self.editors("status", *editors, program_dir=folder), status)
                # Bluefish's one settings file holds the entries of the form installed last only.
                entries = [line for line in self.read(".bluefish/rcfile-2.0").decode().splitlines()
                           if line.startswith("external_command: 3:Caprello")]
                self.assertEqual(len(entries), len(commands))
                self.assertTrue(all(("' " + passed.replace("|", " ")) in entry for entry in entries), entries)
                for editor, command in runs.items():
                    self.write("page.htm", b"<p>abc</p>\n")
                    done = subprocess.run(command, env=env, cwd=self.home, stdin=subprocess.DEVNULL,
                                          capture_output=True, timeout=60)
                    self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
                    if editor == "gedit":
                        self.assertEqual(done.stdout, passed.encode() + b"LastModified|")
                    elif editor == "vim EDIT":
                        self.assertEqual(self.read("page.htm"), b"EDIT|\n")
                    else:
                        self.assertEqual(self.read("page.htm"), b"<p>" + passed.encode() + b"LastModified|abc</p>\n",
                                         editor)
        os.remove(self.path("page.htm"))
        self.editors("remove", *editors, program_dir=folder)
        # The help tags the copy of the program folder came with go with the plugin.
        self.assertEqual(tree(self.home),
                         {path: entry for path, entry in before.items() if not path.endswith("/vim/doc/tags")})

    def test_remove_keeps_the_empty_folders_the_user_already_had(self):
        for name in os.listdir(self.home):
            if os.path.isdir(self.path(name)):
                shutil.rmtree(self.path(name))
            else:
                os.remove(self.path(name))
        for folder in (".config", ".local/share", ".cache", ".emacs.d", ".vim/pack", ".bluefish"):
            os.makedirs(self.path(folder))
        before = tree(self.home)
        self.editors("install")
        self.assertNotEqual(tree(self.home), before)
        self.editors("remove")
        self.assertEqual(tree(self.home), before)

    def test_geany_without_its_lua_plugin_says_what_is_missing(self):
        require_tool("geany")
        plugins = glob.glob("/usr/lib/*/geany/geanylua.so")
        self.assertTrue(plugins, "the Lua plugin is not installed (scripts/setup.sh installs it)")
        # The plugin hidden from caprello-editors alone, in a mount namespace of its own.
        hidden = [require_tool("unshare"), "--mount", "sh", "-c",
                  'for p; do [ "$p" = -- ] && break; mount --bind /dev/null "$p" || exit 9; shift; done; shift; exec "$@"',
                  "-", *plugins, "--", CAPRELLO_EDITORS]
        needs = "geany: needs the Lua plugin (Debian: geany-plugin-lua)\n"
        before = tree(self.home)
        cases = [
            (["install", "geany"], 1, needs),
            (["status", "geany"], 0, needs),
            (["install"], 0, None),
        ]
        for args, status, out in cases:
            with self.subTest(args=args):
                done = subprocess.run(hidden + args, env=self.env, cwd=self.home, stdin=subprocess.DEVNULL,
                                      capture_output=True, text=True, timeout=400)
                self.assertEqual(done.returncode, status, done.stderr)
                if out:
                    self.assertEqual(done.stdout, out)
                else:
                    self.assertIn(needs, done.stdout)
                    self.assertNotIn("geany", done.stderr)
        self.editors("remove")
        self.assertEqual(tree(self.home), before)

    def test_help_caprello_opens_the_manual_once_installed(self):
        self.editors("install", "vim", "neovim")
        cases = {
            "vim": [require_tool("vim"), "-Es", "-N", "-i", "NONE"],
            "neovim": [require_tool("nvim"), "--headless", "-n", "-i", "NONE"],
        }
        for editor, command in cases.items():
            with self.subTest(editor):
                done = subprocess.run(command + ["-c", "help caprello-place",
                                                 "-c", "call writefile([expand('%:t'), getline('.')], 'help')",
                                                 "-c", "qall!"],
                                      env=self.env, cwd=self.home, stdin=subprocess.DEVNULL,
                                      capture_output=True, timeout=60)
                self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
                name, line = self.read("help").decode().splitlines()
                self.assertEqual(name, "caprello.txt")
                self.assertIn("*caprello-place*", line)

    def test_the_help_tags_are_made_in_a_program_folder_of_any_name(self):
        # A name that Vim would read as more commands, wildcards, variables and file names.
        # (The folder before the "|" is there, with a help file: a first command that fails
        # would end the line.)
        odd = self.path("odd |call\twritefile([],'injected')| $HOME %#[a]*{b}`c` 'q' \"d\" !e <f>")
        self.write("odd /other.txt", b"*other.txt*\n")
        doc = os.path.join(odd, "editors", "vim", "doc")
        for editor in ("vim", "neovim"):
            with self.subTest(editor):
                shutil.rmtree(odd, ignore_errors=True)
                if os.path.exists(self.path("injected")):
                    os.remove(self.path("injected"))
                shutil.copytree(os.path.dirname(CAPRELLO_EDITORS), os.path.join(odd, "editors"), symlinks=True)
                if os.path.exists(os.path.join(doc, "tags")):
                    os.remove(os.path.join(doc, "tags"))
                self.editors("install", editor, program_dir=odd)
                self.assertFalse(os.path.exists(self.path("injected")), "a command in the folder's name ran")
                with open(os.path.join(doc, "tags"), encoding="utf-8") as tags:
                    self.assertIn("caprello-place\tcaprello.txt\t", tags.read())
                self.editors("remove", editor, program_dir=odd)

    def test_something_of_the_users_own_in_our_place_is_left_alone(self):
        self.write(".vim/pack/caprello/start/caprello/plugin/theirs.vim", b"let g:theirs = 1\n")
        before = tree(self.home)
        self.editors("install", "vim", expect=1)
        self.editors("remove", "vim")
        self.assertEqual(tree(self.home), before)

    def test_wrong_use(self):
        before = tree(self.home)
        cases = [("install", "notepad"), ("frobnicate",), ()]
        for args in cases:
            with self.subTest(args=args):
                self.editors(*args, expect=2)
        self.assertEqual(tree(self.home), before)
        self.assertIn("caprello-editors install", self.editors("--help"))


if __name__ == "__main__":
    unittest.main(verbosity=2)

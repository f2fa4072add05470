"""Geany 1.38: the Lua scripts that caprello-editors installs, run through Geany's own menu
(Tools › Lua Scripts › Caprello) under a private X display, insert at the caret in the file's
line separators; geany.conf keeps every setting of the user's own."""

import unittest

import os
import re

from editor_support import EDITORS_DIR
from gui_editor_support import EDIT_STAND_IN, PAGE, DesktopEditorTest, page_with_last_modified
from xsession import require_tool

# A stand-in for the program that keeps its wizard open until the test writes the file "go"
# into the home (a minute at most), then inserts a marked text.
WAITING_STAND_IN = ('for i in $(seq 1200); do [ -e "$HOME/go" ] && break; sleep 0.05; done; '
                    'printf "<i>new</i>"')

# geany.conf as Geany leaves it, with a plugin of the user's own switched on.
USERS_CONF = (".config/geany/geany.conf",
              b"[geany]\npref_main_load_session=false\n\n[plugins]\nload_plugins=true\n"
              b"custom_plugin_path=\nactive_plugins=/usr/lib/x86_64-linux-gnu/geany/htmlchars.so;\n")


class GeanyTest(DesktopEditorTest):
    def setUp(self):
        super().setUp()
        require_tool("geany")

    def test_install_twice_then_remove_restores_the_home(self):
        for name, users_own in (("no settings yet", None), ("settings of the user's own", USERS_CONF)):
            with self.subTest(name):
                if users_own:
                    self.write(*users_own)
                self.assert_install_twice_then_remove_restores("geany")

    def test_the_menu_shows_the_names_as_the_program_does_in_its_order(self):
        self.editors("install", "geany")
        folder = self.path(".config/geany/plugins/geanylua/Caprello")

        def label(name):
            """The menu label Geany's Lua plugin makes of a script's file name."""
            text = re.sub(r"^[0-9]{2}\.", "", name[:-len(".lua")]).replace("-", " ")
            # Look-alikes of the characters a file name cannot hold or the plugin changes.
            return text.replace("\u2215", "/").replace("\u2010", "-")
        with open(os.path.join(EDITORS_DIR, "commands.tsv"), encoding="utf-8") as f:
            labels = [line.rstrip("\n").split("\t")[1] for line in f if line.strip() and not line.startswith("#")]
        self.assertEqual([label(name) for name in sorted(os.listdir(folder))], labels + ["Edit Selected Snippet"])

    def test_last_modified_goes_in_at_the_caret(self):
        self.write(*USERS_CONF)
        self.editors("install", "geany")
        self.write("page.htm", PAGE)
        window = self.start_editor(["geany", "--no-session", "--no-msgwin", self.path("page.htm")], "page.htm")
        self.keys(window, "ctrl+Home", "Down", "Right", "Right", "Right", "Right", "Right", "alt+t")
        self.press("l")                # Lua Scripts, the Caprello folder selected
        self.press("Right")            # its first entry, Last Modified
        self.press("Return")
        expected = page_with_last_modified()
        self.assertEqual(self.save(window, "page.htm", expected), expected)

    def start_geany(self, name):
        return self.start_editor(["geany", "--no-session", "--no-msgwin", self.path(name)], name)

    def test_geany_stays_usable_while_a_wizard_is_open_and_the_snippet_follows_the_text(self):
        self.write(*USERS_CONF)
        program = self.stand_in_program(WAITING_STAND_IN)
        self.editors("install", "geany", program_dir=program)
        self.write("page.htm", PAGE)
        window = self.start_geany("page.htm")
        self.keys(window, "ctrl+Home", "Down", "Right", "Right", "Right", "Right", "Right", "alt+t")
        self.press("l")
        self.press("Right")
        self.press("Return", settle=1.0)
        # With the wizard still open: text typed before the caret's place is in the page at once.
        self.keys(window, "Home")
        self.type(window, "typed")
        typed = PAGE.replace(b"<p>ab", b"typed<p>ab")
        self.assertEqual(self.save(window, "page.htm", typed, timeout=20.0), typed)
        self.write("go", b"")
        expected = PAGE.replace(b"<p>ab", b"typed<p>ab<i>new</i>")
        self.assertEqual(self.save(window, "page.htm", expected), expected)

    def test_the_programs_files_are_in_a_private_folder_of_their_own(self):
        # The program notes every file its callers' text comes from and goes to, with the
        # permissions of the folder it is in, and edits as EDIT_STAND_IN does.
        program = self.stand_in_program(r"""pid=$$
while [ "$pid" -gt 1 ]; do
  for fd in 0 1; do
    file=$(readlink "/proc/$pid/fd/$fd")
    [ -f "$file" ] && printf '%s\t%s\n' "$file" "$(stat -c %a -- "$(dirname -- "$file")")" >> "$HOME/seen"
  done
  pid=$(sed -n 's/^PPid:[[:space:]]*//p' "/proc/$pid/status")
done
""" + EDIT_STAND_IN)
        self.write(*USERS_CONF)
        self.editors("install", "geany", program_dir=program)
        self.write("page.htm", b"<p>\n<b>old</b>\n</p>\n")
        window = self.start_geany("page.htm")
        self.keys(window, "ctrl+Home", "Down", "shift+End")
        self.edit_from_the_tools_submenu(window, "l")
        expected = b"<p>\n<edited><b>old</b></edited>\n\n</p>\n"
        self.assertEqual(self.save(window, "page.htm", expected), expected)
        seen = dict(line.split("\t") for line in self.read("seen").decode().splitlines())
        folders = {os.path.dirname(file) for file in seen}
        self.assertEqual(len(folders), 1, seen)
        folder = folders.pop()
        # A folder made for the run in $TMPDIR, only for this user, and gone once it is done.
        self.assertEqual(os.path.dirname(folder), self.home)
        self.assertEqual(set(seen.values()), {"700"})
        self.assertEqual(sorted(os.path.basename(file) for file in seen), ["in", "out"])
        self.assertFalse(os.path.exists(folder))

    def test_cancel_in_edit_leaves_the_document_untouched(self):
        self.write(*USERS_CONF)
        self.check_cancel_leaves_the_document_untouched(
            "geany", self.start_geany, lambda window: self.edit_from_the_tools_submenu(window, "l"))


if __name__ == "__main__":
    unittest.main()

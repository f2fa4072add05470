"""Bluefish 2.2: the Tools › Commands entries and the filter that caprello-editors installs,
run through Bluefish's own menus under a private X display, insert at the cursor in the
page's line separators; the stock commands stay beside ours."""

import os
import re
import unittest

from editor_support import EDITORS_DIR
from gui_editor_support import EDIT_STAND_IN, PAGE, DesktopEditorTest, page_with_last_modified
from xsession import require_tool

# Settings Bluefish wrote for a user who keeps a command of their own.
USERS_SETTINGS = (".bluefish/rcfile-2.0",
                  b"config_version: 2.2.12\nexternal_command: 1:Insert date:date|:0:\n"
                  b"external_command: 3:My command:echo mine|:0:")


def commands():
    with open(os.path.join(EDITORS_DIR, "commands.tsv"), encoding="utf-8") as f:
        return [line.split("\t")[0] for line in f if line.strip() and not line.startswith("#")]


class BluefishTest(DesktopEditorTest):
    def setUp(self):
        super().setUp()
        require_tool("bluefish")

    def start_bluefish(self, name):
        return self.start_editor(["bluefish", self.path(name)], name)

    def test_install_twice_then_remove_restores_the_home(self):
        for name, users_own in (("no settings yet", None), ("settings of the user's own", USERS_SETTINGS)):
            with self.subTest(name):
                if users_own:
                    self.write(*users_own)
                self.assert_install_twice_then_remove_restores("bluefish")

    def test_last_modified_goes_in_at_the_cursor_and_stock_commands_stay(self):
        self.editors("install", "bluefish")
        self.write("page.htm", PAGE)
        window = self.start_bluefish("page.htm")
        self.keys(window, "ctrl+Home", "Down", "Right", "Right", "Right", "Right", "Right")
        # Tools › Commands lists Bluefish's stock commands, then ours in menu order: going up
        # from the first entry wraps round to ours.
        self.keys(window, "alt+t")
        self.press("c")
        self.press(*["Up"] * len(commands()), "Return")
        expected = page_with_last_modified()
        self.assertEqual(self.save(window, "page.htm", expected), expected)
        # The stock Insert date, the entry before ours, still works.
        self.keys(window, "ctrl+End", "alt+t")
        self.press("c")
        self.press(*["Up"] * (len(commands()) + 1), "Return")
        with_date = re.compile(re.escape(expected) + rb"[A-Z][a-z]{2} .* [0-9]{4}\r?\n")
        self.assertRegex(self.save(window, "page.htm", with_date.fullmatch), with_date)

    def test_edit_filter_replaces_the_selection_with_the_programs_answer(self):
        program = self.stand_in_program(EDIT_STAND_IN)
        self.editors("install", "bluefish", program_dir=program)
        # The filter gets the selection only: a snippet's lines tell it the separators.
        page = b"<p>\r\n<b>old</b>\r\n<i>x</i>\r\n</p>\r\n"
        self.write("page.htm", page)
        window = self.start_bluefish("page.htm")
        self.keys(window, "ctrl+Home", "Down", "shift+Down", "shift+End", "alt+t")
        self.press("f")
        self.press("Up", "Return")
        # Bluefish asks what to filter: past "Never ask again" and "All text" to "Selected
        # text only".
        self.focus_dialog(window)
        self.press("Tab", "Tab", "Return")
        expected = b"<p>\r\n<edited><b>old</b>\r\n<i>x</i></edited>\r\n\r\n</p>\r\n"
        self.assertEqual(self.save(window, "page.htm", expected), expected)

    def test_cancel_in_the_edit_filter_leaves_the_document_untouched(self):
        def run_edit(window):
            self.keys(window, "alt+t")
            self.press("f")
            self.press("Up", "Return")
            self.focus_dialog(window)
            self.press("Tab", "Tab", "Return")
        self.check_cancel_leaves_the_document_untouched(
            "bluefish", self.start_bluefish, run_edit)


if __name__ == "__main__":
    unittest.main()

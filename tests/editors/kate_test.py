"""Kate 22.12: the External Tools entries that caprello-editors installs, run from Kate's own
command line (F7) under a private X display, insert at the cursor; the stock tools stay."""

import re
import unittest

from editor_support import tree
from gui_editor_support import EDIT_STAND_IN, PAGE, DesktopEditorTest, page_with_last_modified, without_times
from xsession import require_tool

# A user who already keeps tools of their own, so Kate already reads the tool folder.
CONFIGURED = {
    ".config/kate-externaltoolspluginrc": b"[Global]\nfirststart=false\n",
    ".config/kate/externaltools/my_tool.ini": b"[General]\nname=My Tool\nexecutable=true\n",
    ".config/katerc": b"[General]\nShow Full Path in Title=true",
}


class KateTest(DesktopEditorTest):
    def setUp(self):
        super().setUp()
        require_tool("kate")

    def start_kate(self, name):
        window = self.start_editor(["kate", "--startanon", self.path(name)], name)
        self.keys(window, "ctrl+Home")
        return window

    def run_tool(self, window, command):
        """Runs an entry by its command name from Kate's command line."""
        self.keys(window, "F7")
        self.press()
        self.type(window, command)
        self.press("Return")

    def test_install_twice_then_remove_restores_the_home(self):
        for name, users_own in (("first start", {}), ("tools of the user's own", CONFIGURED)):
            with self.subTest(name):
                for path, data in users_own.items():
                    self.write(path, data)
                self.assert_install_twice_then_remove_restores("kate")

    def test_remove_after_kate_wrote_its_settings_back_restores_the_home(self):
        before = tree(self.home)
        self.editors("install", "kate")
        # Kate writes its settings file back without comment lines (our markers) when it
        # saves its tool list.
        self.write(".config/kate-externaltoolspluginrc", b"[Global]\nfirststart=false\n")
        self.assertEqual(self.editors("status", "kate"), "kate: installed, classic form\n")
        self.assertEqual(self.editors("remove", "kate"), "kate: not installed\n")
        self.assertEqual(without_times(tree(self.home)), without_times(before))

    def test_last_modified_goes_in_at_the_cursor_and_stock_tools_stay(self):
        self.editors("install", "kate")
        self.write("page.htm", PAGE)
        window = self.start_kate("page.htm")
        self.keys(window, "Down", "Right", "Right", "Right", "Right", "Right")
        self.run_tool(window, "caprello-lastmodified")
        expected = page_with_last_modified()
        self.assertEqual(self.save(window, "page.htm", expected), expected)
        # Kate's own Insert UUID is still there beside ours.
        self.keys(window, "ctrl+End")
        self.run_tool(window, "uuid")
        with_uuid = re.compile(re.escape(expected) + rb"\{?[0-9a-f-]{36}\}?")
        self.assertRegex(self.save(window, "page.htm", with_uuid.fullmatch), with_uuid)

    def test_edit_replaces_the_selection_with_the_programs_answer(self):
        program = self.stand_in_program(EDIT_STAND_IN)
        self.editors("install", "kate", program_dir=program)
        page = b"<p>\n<b>old</b>\n</p>\n"
        self.write("page.htm", page)
        window = self.start_kate("page.htm")
        self.keys(window, "Down", "shift+End")
        self.edit_from_the_tools_submenu(window, "x")      # Tools › External Tools › Caprello
        expected = b"<p>\n<edited><b>old</b></edited>\n\n</p>\n"
        self.assertEqual(self.save(window, "page.htm", expected), expected)

    def test_cancel_in_edit_leaves_the_document_untouched(self):
        self.check_cancel_leaves_the_document_untouched(
            "kate", self.start_kate, lambda window: self.edit_from_the_tools_submenu(window, "x"))


if __name__ == "__main__":
    unittest.main()

"""Geany 1.38: the Lua scripts that caprello-editors installs, run through Geany's own menu
(Tools › Lua Scripts › Caprello) under a private X display, insert at the caret in the file's
line separators; geany.conf keeps every setting of the user's own."""

import unittest

from gui_editor_support import PAGE, DesktopEditorTest, page_with_last_modified, require_tool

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

    def test_last_modified_goes_in_at_the_caret(self):
        self.write(*USERS_CONF)
        self.caprello_editors("install", "geany")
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

    def test_cancel_in_edit_leaves_the_document_untouched(self):
        self.write(*USERS_CONF)

        def run_edit(window):
            self.keys(window, "alt+t")
            self.press("l")
            self.press("Right")
            self.press("Up", "Return")
        self.check_cancel_leaves_the_document_untouched(
            "geany", self.start_geany,
            lambda window: self.keys(window, "ctrl+Home", "Down", "shift+End"), run_edit)


if __name__ == "__main__":
    unittest.main()

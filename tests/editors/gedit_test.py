"""gedit 44: the External Tools entries that caprello-editors installs, run through gedit's
own menu (F10 › Tools › External Tools) under a private X display, insert at the cursor."""

import glob
import os
import subprocess
import unittest

from editor_support import CAPRELLO_EDITORS, EDITORS_DIR, tree
from gui_editor_support import EDIT_STAND_IN, PAGE, DesktopEditorTest, page_with_last_modified, without_times
from xsession import require_tool

# A tool of the user's own, which stays in the menu beside ours and the stock ones.
USERS_TOOL = (".config/gedit/tools/my-tool", b"#!/bin/sh\n# [Gedit Tool]\n# Name=My Tool\necho mine\n")


def tool_names():
    """The names the External Tools menu lists: gedit's stock tools, ours and the user's."""
    names = ["My Tool", "Caprello: Edit Selected Snippet"]
    for path in glob.glob("/usr/share/gedit/plugins/externaltools/tools/*"):
        with open(path, encoding="utf-8") as f:
            names += [line[len("# Name="):].strip() for line in f if line.startswith("# Name=")]
    with open(os.path.join(EDITORS_DIR, "commands.tsv"), encoding="utf-8") as f:
        names += ["Caprello: " + line.rstrip("\n").split("\t")[1] for line in f
                  if line.strip() and not line.startswith("#")]
    return sorted(names, key=str.lower)


class GeditTest(DesktopEditorTest):
    def setUp(self):
        super().setUp()
        require_tool("gedit")
        path, data = USERS_TOOL
        os.chmod(self.write(path, data), 0o755)

    def plugins(self):
        return subprocess.run(["gsettings", "get", "org.gnome.gedit.plugins", "active-plugins"],
                              env=self.env, capture_output=True, text=True, check=True).stdout

    def run_tool(self, window, name):
        """Menu › Tools › External Tools › name, with the keyboard."""
        self.keys(window, "F10")
        self.press(*["Down"] * 8, "Return")          # Tools
        self.press(*["Down"] * 6, "Return")          # External Tools
        self.press(*["Down"] * (tool_names().index(name) + 1), "Return")

    def test_install_twice_then_remove_restores_the_home_and_the_plugin_list(self):
        plugins = self.plugins()
        self.assert_install_twice_then_remove_restores("gedit")
        self.assertEqual(self.plugins(), plugins)

    def buses_of_this_home(self):
        """The session buses running with this test's home: ones started for a program."""
        found = []
        for pid in subprocess.run(["pgrep", "-x", "dbus-daemon"], capture_output=True, text=True).stdout.split():
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    environment = f.read().split(b"\0")
            except OSError:
                continue
            if b"HOME=" + self.home.encode() in environment:
                found.append(int(pid))
        return found

    def test_with_a_display_and_no_session_bus_no_bus_is_started_or_left(self):
        known = set(self.buses_of_this_home())
        env = dict(self.env)
        del env["DBUS_SESSION_BUS_ADDRESS"]
        before = tree(self.home)
        for action in ("install", "remove"):
            run = subprocess.run([CAPRELLO_EDITORS, action, "gedit"], env=env, capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
        left = [pid for pid in self.buses_of_this_home() if pid not in known]
        for pid in left:
            os.kill(pid, 15)
        self.assertEqual(left, [], "a session bus was left running")
        self.assertEqual(without_times(tree(self.home)), without_times(before))

    def test_install_switches_the_plugin_on_beside_the_users_own(self):
        subprocess.run(["gsettings", "set", "org.gnome.gedit.plugins", "active-plugins", "['spell']"],
                       env=self.env, check=True)
        self.editors("install", "gedit")
        self.assertEqual(self.plugins(), "['spell', 'externaltools']\n")
        self.editors("remove", "gedit")
        self.assertEqual(self.plugins(), "['spell']\n")

    def test_last_modified_goes_in_at_the_cursor(self):
        self.editors("install", "gedit")
        self.write("page.htm", PAGE)
        window = self.start_editor(["gedit", self.path("page.htm")], "page.htm")
        self.keys(window, "ctrl+Home", "Down", "Right", "Right", "Right", "Right", "Right")
        self.run_tool(window, "Caprello: Last Modified")
        expected = page_with_last_modified()
        self.assertEqual(self.save(window, "page.htm", expected), expected)

    def test_edit_replaces_the_selection_with_the_programs_answer(self):
        program = self.stand_in_program(EDIT_STAND_IN)
        self.editors("install", "gedit", program_dir=program)
        page = b"<p>\n<b>old</b>\n</p>\n"
        self.write("page.htm", page)
        window = self.start_editor(["gedit", self.path("page.htm")], "page.htm")
        self.keys(window, "ctrl+Home", "Down", "shift+End")
        self.run_tool(window, "Caprello: Edit Selected Snippet")
        expected = b"<p>\n<edited><b>old</b></edited>\n\n</p>\n"
        self.assertEqual(self.save(window, "page.htm", expected), expected)

    def test_cancel_in_edit_leaves_the_document_untouched(self):
        self.check_cancel_leaves_the_document_untouched(
            "gedit", lambda name: self.start_editor(["gedit", self.path(name)], name),
            lambda window: self.run_tool(window, "Caprello: Edit Selected Snippet"))


if __name__ == "__main__":
    unittest.main()

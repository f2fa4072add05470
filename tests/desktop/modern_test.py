"""The modern form through the real desktop: `Caprello --modern WORD`, `--shared-script` and a
launcher copy with CAPRELLO_OUTPUT, each run on a private X display and driven through the
accessibility tree and the keyboard. OK inserts through an automation server (a fake that
keeps what it is given) exactly what caprello-snippet writes for the same settings and id,
and Preview opens a page of today's kind holding that snippet, whose clock runs in the browser.

    /usr/bin/python3 modern_test.py PROGRAM_FOLDER [unittest options]
"""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import WAIT, Desktop, ProgramFolder, Run  # noqa: E402
from xsession import require_tool, wait_for  # noqa: E402

TITLE = "Clock - Caprello"
LINK = ("link", "label", "push button")

desktop = None
folder = None


class ModernFormOnTheDesktop(unittest.TestCase):
    def setUp(self):
        folder.forget_opened()
        # The editor: an automation server that keeps the text it is asked to insert.
        self.servers = os.path.join(desktop.folder, "servers")
        os.makedirs(self.servers, exist_ok=True)
        self.inserted = os.path.join(self.servers, "inserted")
        server = os.path.join(self.servers, "FrontPage.Editor.4.0")
        with open(server, "w") as script:
            script.write('#!/bin/sh\ncat > "$0.part" && mv "$0.part" "$(dirname "$0")/inserted"\necho 1\n')
        os.chmod(server, 0o755)

    def start(self, options=(), setting=None, launcher=False, word="Clock", title=TITLE):
        if os.path.exists(self.inserted):
            os.remove(self.inserted)
        env = {"CAPRELLO_AUTOMATION_PATH": self.servers}
        if setting is not None:
            env["CAPRELLO_OUTPUT"] = setting
        run = Run(desktop, folder, word, options, env, launcher)
        self.addCleanup(run.end)
        return run, run.window(title)

    def same_as_the_snippet_program(self, text, *form):
        """text is exactly caprello-snippet's Clock in that form, with the id the run drew."""
        found = re.search(r'data-caprello-id="([1-9][0-9]{0,6})"', text)
        self.assertIsNotNone(found, f"no snippet id in {text!r}")
        self.assertEqual(text, folder.snippet("Clock", *form, "--snippet-id", found.group(1)))

    def ok_by_keyboard_inserts(self, run, *form):
        desktop.keys("Return")   # OK is the dialog's default button
        self.assertEqual(run.wait_for_exit("OK"), 0, run.errors())
        with open(self.inserted, newline="") as inserted:
            self.same_as_the_snippet_program(inserted.read(), *form)
        self.assertEqual(run.output(), "")

    def test_the_modern_option_inserts_the_modern_snippet(self):
        run, _ = self.start(["--modern"])
        self.ok_by_keyboard_inserts(run, "--modern")

    def test_a_launcher_copy_writes_the_form_the_environment_names(self):
        for setting, form in (("modern", ["--modern"]), ("modern-shared", ["--shared-script"])):
            with self.subTest(setting):
                run, _ = self.start(setting=setting, launcher=True)
                self.ok_by_keyboard_inserts(run, *form)

    def test_an_option_goes_over_the_environment(self):
        run, _ = self.start(["--classic"], setting="modern")
        desktop.keys("Return")
        self.assertEqual(run.wait_for_exit("OK"), 0, run.errors())
        with open(self.inserted, newline="") as inserted:
            text = inserted.read()
        # The classic snippet, with the one id the run drew in place of the fixed one.
        parts = [re.escape(part) for part in folder.snippet("Clock", "--snippet-id", "7654321").split("7654321")]
        self.assertGreater(len(parts), 1)
        self.assertRegex(text, "^" + parts[0] + r"(?P<id>[1-9][0-9]{0,6})" + r"(?P=id)".join(parts[1:]) + r"\Z")

    def test_preview_opens_a_page_of_todays_kind_that_runs_the_modern_clock(self):
        shared = "<script src=\"caprello-effects.js\" defer=\"defer\"></script>\r\n"
        for option in ("--modern", "--shared-script"):
            with self.subTest(option):
                folder.forget_opened()
                run, dialog = self.start([option])
                run.focus(run.control(dialog, "Preview", LINK))
                desktop.keys("Return")
                preview = folder.page("capPreview.htm")
                wait_for("the preview opened", lambda: preview in folder.opened(), WAIT)
                with open(preview.removeprefix("file://"), newline="") as page:
                    text = page.read()
                head = ("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\" />\r\n"
                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\r\n"
                        "<title>Caprello Preview Window</title>\r\n" + (shared if option == "--shared-script" else "")
                        + "</head>\r\n<body>\r\n"
                        "<!-- Caprello preview: this page shows a snippet before it is inserted -->\r\n")
                tail = "\r\n</body>\r\n</html>\r\n"
                self.assertTrue(text.startswith(head) and text.endswith(tail), text)
                self.same_as_the_snippet_program(text[len(head):-len(tail)], option)
                # In the browser the clock shows the time (the shared script is in the program
                # folder, beside the page).
                self.assertRegex(self.clock_in_the_browser(preview),
                                 r'<span data-caprello="clock" data-caprello-id="[0-9]+" data-hours="12">'
                                 r'[0-9]{1,2}:[0-9]{2}:[0-9]{2} [AP]M</span>')
                # The dialog stays for OK or Cancel.
                self.assertTrue(run.running())
                run.press(run.control(dialog, "Cancel", ("push button",)))
                self.assertEqual(run.wait_for_exit("Cancel"), 0, run.errors())
                self.assertFalse(os.path.exists(self.inserted))

    def test_the_modern_forms_own_field_is_found_by_its_name_and_goes_into_the_snippet(self):
        run, dialog = self.start(["--modern"], word="JavaScriptRedirect", title="JavaScript Redirect - Caprello")
        run.fill(run.control(dialog, "URL", ("text",)), "example.com/next.htm")
        run.fill(run.control(dialog, "Link text (without script)", ("text",)), "Go on")
        desktop.keys("Return")
        self.assertEqual(run.wait_for_exit("OK"), 0, run.errors())
        with open(self.inserted, newline="") as inserted:
            text = inserted.read()
        found = re.search(r'data-caprello-id="([1-9][0-9]{0,6})"', text)
        self.assertIsNotNone(found, text)
        self.assertEqual(text, folder.snippet("JavaScriptRedirect", "--modern", "txtURL=example.com/next.htm",
                                              "txtLinkText=Go on", "--snippet-id", found.group(1)))

    def test_the_page_background_opens_the_colour_dialog_whose_cancel_keeps_the_wizard(self):
        run, dialog = self.start(["--modern"], word="ColorFade", title="Color Fade (Basic) - Caprello")
        run.focus(run.control(dialog, "Page background", ("push button",)))
        desktop.keys("space")
        run.window("Select Color")
        desktop.keys("Escape")
        run.gone("Select Color")
        self.assertTrue(run.stays_running(1), run.errors())
        run.press(run.control(dialog, "Cancel", ("push button",)))
        self.assertEqual(run.wait_for_exit("Cancel"), 0, run.errors())
        self.assertFalse(os.path.exists(self.inserted))

    def test_a_blank_button_text_is_refused_in_a_message_and_the_typed_texts_go_into_the_snippet(self):
        run, dialog = self.start(["--modern"], word="TextScroll", title="Text Scroll - Caprello")
        run.fill(run.control(dialog, "Scroll Text", ("text",)), "Willkommen")
        run.fill(run.control(dialog, "Pause button text", ("text",)), "")
        desktop.keys("Return")   # OK, the default button, from the box
        box = run.window("Caprello")
        self.assertIn("Please enter the text of the button that pauses the scroll", run.labels(box))
        desktop.keys("Return")   # answers the message
        run.gone("Caprello")
        self.assertTrue(run.stays_running(0.5), run.errors())
        dialog = run.window("Text Scroll - Caprello")   # back to the wizard, as a window manager gives it
        run.fill(run.control(dialog, "Pause button text", ("text",)), "Anhalten")
        run.fill(run.control(dialog, "Play button text", ("text",)), "Abspielen")
        desktop.keys("Return")
        self.assertEqual(run.wait_for_exit("OK"), 0, run.errors())
        with open(self.inserted, newline="") as inserted:
            text = inserted.read()
        found = re.search(r'data-caprello-id="([1-9][0-9]{0,6})"', text)
        self.assertIsNotNone(found, text)
        self.assertEqual(text, folder.snippet("TextScroll", "--modern", "txtText=Willkommen", "txtPauseLabel=Anhalten",
                                              "txtPlayLabel=Abspielen", "--snippet-id", found.group(1)))

    def clock_in_the_browser(self, page):
        """The page's body once headless Chromium has run its scripts for a few (virtual) seconds."""
        done = subprocess.run([require_tool("chromium"), "--headless", "--no-sandbox", "--disable-gpu",
                               "--user-data-dir=" + os.path.join(desktop.folder, "chromium"),
                               "--virtual-time-budget=3000", "--dump-dom", page],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout


def setUpModule():
    global desktop, folder
    desktop = Desktop()
    try:
        desktop.start()
        folder = ProgramFolder(desktop, PROGRAM_FOLDER)
    except BaseException:
        desktop.close()
        raise


def tearDownModule():
    if desktop:
        desktop.close()


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM_FOLDER [unittest options]")
    PROGRAM_FOLDER = sys.argv[1]
    import signal
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])

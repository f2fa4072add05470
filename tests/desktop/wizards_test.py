"""Every wizard through the real desktop: the real Caprello on a private X display, driven
through the accessibility tree and the keyboard as a user and a screen reader drive it.

    /usr/bin/python3 wizards_test.py PROGRAM_FOLDER GROUP [unittest options]

GROUP is one of the keys of GROUPS (a group of the catalogue of command words, by the first
word of its name); each group runs in its own process with its own display and buses, so that
CTest can run the groups side by side.
"""

import os
import re
import sys
import time
import unittest
from dataclasses import dataclass, field

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "wizards"))
import catalog  # noqa: E402
from desktop import WAIT, Desktop, ProgramFolder, Run  # noqa: E402
from xsession import SessionError, wait_for  # noqa: E402

TEXT = ("text", "paragraph")                   # a one-line or a multi-line text box
BUTTON = ("push button",)
LINK = ("link", "label", "push button")        # Preview and Help: links a user can reach
ANSWERS = ("OK button", "Return", "Escape")    # the ways to answer a message


# What a user does to a dialog: steps run in order by Step.run.
@dataclass
class Fill:
    box: str
    text: str

    def run(self, run, window):
        run.fill(run.control(window, self.box, TEXT), self.text)


@dataclass
class Choose:
    """Opens a drop-down list with a click and takes the item below the current one."""
    combo: str

    def run(self, run, window):
        run.click(run.control(window, self.combo, ("combo box",)))
        run.desktop.keys("Down", "Return")


@dataclass
class Tick:
    """Ticks a row of a check list: a click on the row's text makes it the current row, and
    Space ticks it (item views offer a screen reader no focus action of their own)."""
    row: str

    def run(self, run, window):
        run.click(run.control(window, self.row, ("list item",)))
        run.desktop.keys("space")


@dataclass
class AddJumpListRow:
    """New, then the add dialog's URL and Name, then its OK."""
    name: str
    url: str

    def run(self, run, window):
        run.press(run.control(window, "New", BUTTON))
        add = run.window("Jump List Add - Caprello")
        Fill("URL", self.url).run(run, add)
        Fill("Name", self.name).run(run, add)
        run.press(run.control(add, "OK", BUTTON))
        run.gone("Jump List Add - Caprello")


@dataclass
class Wizard:
    word: str                  # the command word
    title: str                 # the dialog's title
    topic: str                 # its help page
    refusal: tuple = ()        # (steps, message, message title): OK refused by a check
    valid: list = field(default_factory=list)   # steps that make settings OK accepts
    snippet: list = field(default_factory=list)  # caprello-snippet arguments for those settings
    preview: bool = True       # the dialog has a Preview link


WIZARDS = {
    "ColorFade": Wizard(
        "ColorFade", "Color Fade (Basic) - Caprello", "ColorFade",
        refusal=([], "Please fill in text", "Color Fade - Caprello"),
        valid=[Fill("Text", "Fade me")], snippet=["txtText=Fade me"]),
    "AdvancedColorFade": Wizard(
        "AdvancedColorFade", "Color Fade (Advanced) - Caprello", "AdvancedColorFade",
        refusal=([Fill("Text", "   ")], "Please enter some text", "Advanced Color Fade - Caprello"),
        valid=[Fill("Text", "Fade me")], snippet=["txtText=Fade me"]),
    "WavyText": Wizard(
        "WavyText", "Wavy Text - Caprello", "WavyText",
        refusal=([], "Please insert text", "Caprello"),
        valid=[Fill("Text", "Waves")], snippet=["txtText=Waves"]),
    "TextScroll": Wizard(
        "TextScroll", "Text Scroll - Caprello", "TextScroll",
        refusal=([Fill("Scroll Text", "Hi"), Fill("Text Box Width", "12px")],
                 "Please enter a character width from -32768 to 32767", "Caprello"),
        valid=[Fill("Scroll Text", "Say \"hi\""), Fill("Text Box Width", "20")],
        snippet=["txtText=Say \"hi\"", "txtWidth=20"]),
    "StatusText": Wizard(
        "StatusText", "Status Text - Caprello", "StatusText", preview=False,
        refusal=([], "Please enter Status Text", "Caprello"),
        valid=[Fill("Status Text", "Look down here")], snippet=["txtText=Look down here"]),
    "Clock": Wizard(
        "Clock", "Clock - Caprello", "Clock",
        valid=[Choose("Format")], snippet=["cmbFormat=24-Hour"]),
    "CurrentDate": Wizard(
        "CurrentDate", "Current Date - Caprello", "CurrentDate",
        refusal=([Choose("Format"), Fill("Separator", "")], "Please type in a separator", "Caprello"),
        valid=[Choose("Format"), Fill("Separator", "-")], snippet=["cmbFormat=#1", "txtSeparator=-"]),
    "CurrentTime": Wizard(
        "CurrentTime", "Current Time - Caprello", "CurrentTime",
        refusal=([Fill("Separator", "")], "Please select a time separator", "Caprello"),
        valid=[Fill("Separator", ".")], snippet=["txtSeparator=."]),
    "DocumentInfo": Wizard(
        "DocumentInfo", "Document Info - Caprello", "DocumentInfo",
        refusal=([], "Please select one or more information items", "Document Information - Caprello"),
        valid=[Tick("Document Title")], snippet=["InfoList=Document Title"]),
    "BrowserRedirect": Wizard(
        "BrowserRedirect", "Browser Redirect - Caprello", "BrowserRedirect", preview=False,
        valid=[Fill("Netscape 4 URL", "example.com/ns4.htm"), Fill("Internet Explorer 5 URL", "example.com/ie5.htm")],
        snippet=["txtURLN4=example.com/ns4.htm", "txtURLI5=example.com/ie5.htm"]),
    "JavaScriptRedirect": Wizard(
        "JavaScriptRedirect", "JavaScript Redirect - Caprello", "JavaScriptRedirect", preview=False,
        refusal=([], "Please enter a URL", "Caprello"),
        valid=[Fill("URL", "example.com/scripted.htm")], snippet=["txtURL=example.com/scripted.htm"]),
    "NavigateBackForward": Wizard(
        "NavigateBackForward", "Navigate Back/Forward - Caprello", "NavigateBackForward",
        refusal=([Fill("Back Image URL", "back.gif")], "Please insert an Forward image URL", "Caprello"),
        valid=[Fill("Back Image URL", "back.gif"), Fill("Forward Image URL", "forward.gif")],
        snippet=["txtImageURLBack=back.gif", "txtImageURLForward=forward.gif"]),
    "FloatingWindow": Wizard(
        "FloatingWindow", "Pop-Up Window - Caprello", "PopUpWindow",
        refusal=([Fill("Source URL", "example.com/pop.htm"), Fill("Image URL", "open.gif")],
                 "Please specify a width", "Caprello"),
        valid=[Fill("Source URL", "example.com/pop.htm"), Fill("Image URL", "open.gif"),
               Fill("Width", "300"), Fill("Height", "200")],
        snippet=["txtURL=example.com/pop.htm", "txtImageURL=open.gif", "txtWidth=300", "txtHeight=200"]),
    "JumpList": Wizard(
        "JumpList", "Jump List - Caprello", "JumpList",
        refusal=([], "Please add some items to the list", "Caprello"),
        valid=[AddJumpListRow("Home", "example.com/"), Fill("Image URL", "go.gif")],
        snippet=["--row", "Home", "http://example.com/", "txtImageURL=go.gif"]),
}

# Every wizard of the catalogue, in its group. A wizard without a row in WIZARDS is driven with
# the settings it opens with, which OK must then accept.
GROUPS = {}
for _entry in catalog.wizards(catalog.read()):
    GROUPS.setdefault(catalog.group_key(_entry.group), []).append(_entry.word)
    WIZARDS.setdefault(_entry.word, Wizard(_entry.word, f"{_entry.label} - Caprello", _entry.help))

desktop = None
folder = None


def snippet_pattern(snippet):
    """A pattern for the snippet as the editor receives it (lines ended by line feeds) with
    the one snippet id the run drew in place of the fixed one."""
    fixed = "7654321"
    parts = [re.escape(part) for part in snippet.replace("\r", "\n").split(fixed)]
    if len(parts) == 1:
        return re.compile(parts[0] + r"\Z")
    return re.compile(parts[0] + r"(?P<id>[1-9][0-9]{0,6})" + r"(?P=id)".join(parts[1:]) + r"\Z")


class WizardOnTheDesktop(unittest.TestCase):
    wizard = None   # set on each generated subclass

    def setUp(self):
        folder.forget_opened()
        self.run_ = Run(desktop, folder, self.wizard.word)
        self.addCleanup(self.run_.end)
        self.dialog = self.run_.window(self.wizard.title)

    def act(self, steps):
        for step in steps:
            step.run(self.run_, self.dialog)

    def press(self, name):
        self.run_.press(self.run_.control(self.dialog, name, BUTTON))

    def activate_link(self, name):
        """Reaches the link with the keyboard focus and presses Return on it."""
        self.run_.focus(self.run_.control(self.dialog, name, LINK))
        desktop.keys("Return")

    def expected_snippet(self):
        return snippet_pattern(folder.snippet(self.wizard.word, "--snippet-id", "7654321", *self.wizard.snippet))

    def cancel_ends_with_nothing_written(self):
        self.press("Cancel")
        self.assertEqual(self.run_.wait_for_exit("Cancel"), 0, self.run_.errors())
        self.assertEqual(self.run_.output(), "")

    def find(self, window, name, roles):
        """The control, or nothing while it is not yet on the bus."""
        try:
            return self.run_.control(window, name, roles)
        except SessionError:
            return None

    def answer_refusal(self, message, title, answer):
        box = self.run_.window(title)
        ok = wait_for("the message's OK button", lambda: self.find(box, "OK", BUTTON), WAIT)
        self.assertIn(message, self.run_.labels(box))
        if answer == "OK button":
            self.run_.press(ok)
        else:
            desktop.keys(answer)
        self.run_.gone(title)

    def test_refused_ok_keeps_the_dialog_then_cancel_writes_nothing(self):
        steps, message, title = self.wizard.refusal
        answer = ANSWERS[list(WIZARDS).index(self.wizard.word) % len(ANSWERS)]
        self.act(steps)
        self.press("OK")
        self.answer_refusal(message, title, answer)
        # The program and its dialog outlive the message.
        self.assertTrue(self.run_.stays_running(0.5), f"the program ended (status {self.run_.process.returncode})"
                        f" after the message was answered with {answer}")
        self.run_.window(self.wizard.title)
        self.cancel_ends_with_nothing_written()

    def test_ok_writes_the_snippet_on_standard_output(self):
        expected = self.expected_snippet()
        self.act(self.wizard.valid)
        self.press("OK")
        self.assertEqual(self.run_.wait_for_exit("OK"), 0, self.run_.errors())
        self.assertRegex(self.run_.output(), expected)

    def test_preview_and_help_open_their_pages_and_keep_the_dialog(self):
        if self.wizard.preview:
            expected = self.expected_snippet()
            self.act(self.wizard.valid)
            self.activate_link("Preview")
            preview = folder.page("capPreview.htm")
            wait_for("the preview opened", lambda: self.answer_warning() or preview in folder.opened(), WAIT)
            self.assertEqual(folder.opened(), [preview])
            with open(preview.removeprefix("file://"), newline="") as page:
                self.assertRegex(page.read().replace("\r", "\n"), expected.pattern.replace(r"\Z", ""))
            folder.forget_opened()
            self.run_.window(self.wizard.title)   # the focus back after a preview warning
        self.activate_link("Help")
        help_page = folder.page(f"help/{self.wizard.topic}.htm")
        wait_for("the help page opened", lambda: help_page in folder.opened(), WAIT)
        self.assertEqual(folder.opened(), [help_page])
        self.assertTrue(self.run_.running())
        self.cancel_ends_with_nothing_written()

    def answer_warning(self):
        """Answers a preview warning, leaving "Never Show This Again" as it is. A press is
        a click animated over a tenth of a second, and a new press starts it again, so the
        button is pressed once and then given time to act."""
        if time.monotonic() < getattr(self, "warning_pressed_until", 0):
            return False
        for window in self.run_.windows():
            if window.name == "Preview Warning - Caprello":
                ok = self.find(window, "OK", BUTTON)
                if ok:   # shown, its buttons not yet: the next look answers it
                    self.run_.press(ok)
                    self.warning_pressed_until = time.monotonic() + 1.0
        return False


class AboutOnTheDesktop(unittest.TestCase):
    def test_escape_closes_about(self):
        run = Run(desktop, folder, "About")
        self.addCleanup(run.end)
        run.window("About Caprello")
        desktop.keys("Escape")
        self.assertEqual(run.wait_for_exit("Escape"), 0, run.errors())
        self.assertEqual(run.output(), "")


def load_tests(loader, tests, pattern):
    suite = unittest.TestSuite()
    for word in GROUPS[GROUP]:
        wizard = WIZARDS[word]
        case = type(f"{word}OnTheDesktop", (WizardOnTheDesktop,), {"wizard": wizard})
        for name in loader.getTestCaseNames(case):
            # Clock and Browser Redirect offer no settings a check refuses.
            if wizard.refusal or "refused" not in name:
                suite.addTest(case(name))
    if GROUP == catalog.group_key(catalog.read()[0].group):
        suite.addTests(loader.loadTestsFromTestCase(AboutOnTheDesktop))
    return suite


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
    if len(sys.argv) < 3 or sys.argv[2] not in GROUPS:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM_FOLDER {{{'|'.join(GROUPS)}}} [unittest options]")
    PROGRAM_FOLDER, GROUP = sys.argv[1], sys.argv[2]
    # A CTest time limit or an interrupt still ends every process the suite started.
    import signal
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]])

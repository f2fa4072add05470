#!/usr/bin/env python3
"""The catalogue of command words (wizards/catalog.tsv), which every list of words is made
from: each of its wizards has the files its row names, its dialog carries the row's object
name and window title, and the help index lists the catalogue's wizards in its groups."""

import html
import pathlib
import re
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
sys.path.insert(0, str(ROOT / "wizards"))
import catalog  # noqa: E402


def read(path):
    return (ROOT / path).read_text(encoding="utf-8")


def dialog_of(entry):
    """The object name and window title of the wizard's .ui dialog."""
    dialog = ET.parse(ROOT / "wizards" / entry.name / f"{entry.name}Dialog.ui").getroot().find("widget")
    title = dialog.find("property[@name='windowTitle']/string")
    return dialog.get("name"), title.text if title is not None else None


class CatalogueTest(unittest.TestCase):
    def setUp(self):
        self.entries = catalog.read()
        self.wizards = catalog.wizards(self.entries)

    def test_every_wizard_has_the_files_its_row_names(self):
        self.assertTrue(self.wizards)
        for e in self.wizards:
            with self.subTest(e.word):
                for path in [f"generators/{e.name}.h", f"generators/{e.name}.cpp",
                             f"wizards/{e.name}/{e.name}Form.h", f"wizards/{e.name}/{e.name}Dialog.h",
                             f"wizards/{e.name}/{e.name}Dialog.ui", f"wizards/{e.name}/CMakeLists.txt",
                             f"help/{e.help}.htm", f"tests/wizards/{e.name}/CMakeLists.txt"]:
                    self.assertTrue((ROOT / path).is_file(), f"{path} is missing")
                self.assertTrue(e.label and e.title and e.group and e.about and e.mark_list, "a column left empty")

    def test_the_dialog_carries_the_form_name_and_the_menu_label_as_its_title(self):
        for e in self.wizards:
            with self.subTest(e.word):
                self.assertEqual(dialog_of(e), (e.form, f"{e.label} - Caprello"))

    def test_every_command_has_its_help_page(self):
        for e in self.entries:
            if e.help:
                with self.subTest(e.word):
                    self.assertTrue((ROOT / "help" / f"{e.help}.htm").is_file())

    def test_the_help_index_lists_the_wizards_in_their_groups(self):
        table = read("help/index.htm").split('<h2 id="wizards">', 1)[1].split("</table>", 1)[0]
        found = []
        for line in table.splitlines():
            group = re.match(r'<tr><th colspan="4">(.*)</th></tr>', line)
            row = re.match(r'<tr><td><a href="([^"]+)\.htm">([^<]+)</a></td><td>.*</td>'
                           r"<td><code>([A-Z]+)</code></td><td><code>([A-Za-z]+)</code></td></tr>", line)
            if group:
                found.append(("group", html.unescape(group.group(1))))
            elif row:
                found.append((row.group(3), row.group(4), row.group(1), html.unescape(row.group(2))))
        expected = []
        for group in dict.fromkeys(e.group for e in self.wizards):
            expected.append(("group", group))
            expected += [(e.upper, e.word, e.help, e.title) for e in self.wizards if e.group == group]
        self.assertEqual(found, expected)

    def test_the_browse_web_fields_are_on_the_dialogs_that_name_them(self):
        dialogs = {}
        for path in (ROOT / "wizards").glob("*/*.ui"):
            dialogs[ET.parse(path).getroot().find("widget").get("name")] = path.read_text(encoding="utf-8")
        for target, name, form, box, choice in catalog.browse_rows(self.entries):
            with self.subTest(name):
                self.assertIn(form, dialogs)
                self.assertIn(f'name="{box}"', dialogs[form])
                self.assertIn(f'name="{choice}"', dialogs[form])

    def test_a_faulty_catalogue_is_refused(self):
        header = "\t".join(catalog.COLUMNS)
        good = "Clock\tClock\twizard\tfrmClock\tClock\tClock\tDate\tClock\t-\t\\rfunction updateClock\t-\tA clock.\tclock"
        cases = [
            ("a missing column", good.rsplit("\t", 1)[0], "columns"),
            ("an unknown kind", good.replace("\twizard\t", "\twidget\t"), "kind"),
            ("a word twice", good + "\n" + good.replace("Clock\tClock", "CLOCK\tClock", 1), "twice"),
        ]
        for what, rows, message in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                path = pathlib.Path(folder, "catalog.tsv")
                path.write_text(f"# comment\n{header}\n{rows}\n", encoding="utf-8")
                with self.assertRaisesRegex(ValueError, message):
                    catalog.read(path)

    def test_browse_web_targets_run_without_a_gap(self):
        header = "\t".join(catalog.COLUMNS)
        row = "Clock\tClock\twizard\tfrmClock\tClock\tClock\tDate\tClock\t-\t-\t{}\tA clock.\tclock"
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder, "catalog.tsv")
            path.write_text(f"{header}\n{row.format('Page=0:txtURL:cmbProtocol Image=2:txtImageURL:cmbProtocolImage')}\n")
            with self.assertRaisesRegex(ValueError, "not 0 to 1"):
                catalog.browse_rows(catalog.read(path))


if __name__ == "__main__":
    unittest.main()

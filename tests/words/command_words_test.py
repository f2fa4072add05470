#!/usr/bin/env python3
"""The command words are written in several places: the menu copies of the build, the
catalogue of forms, the dialogs, the readers' table, the editors' command list, the web
edition's list and the tables of the dialog and desktop tests. Each list is read from its
file here and all are compared, so that a word added to or dropped from one and not the
others fails."""

import pathlib
import re
import sys
import unittest

ROOT = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])


def read(path):
    return (ROOT / path).read_text(encoding="utf-8")


def block(text, start, end):
    """The text from the first line holding start up to the next occurrence of end."""
    at = text.index(start)
    return text[at:text.index(end, at)]


def upper(words):
    return [w.upper() for w in words]


def menu_words():
    cmake = block(read("CMakeLists.txt"), "set(CAPRELLO_MENU_WORDS", ")")
    return upper(cmake.split()[1:])


def catalogue_words():
    table = block(read("wizards/Catalog.cpp"), "CommandForms()", "};")
    return re.findall(r'\{"([A-Z]+)", (?:true|false), &Make', table)


def dialog_words():
    table = block(read("wizards/Dialogs.cpp"), "kDialogs[]", "};")
    return re.findall(r'\{"([A-Z]+)", &Make<', table)


def reader_words():
    table = block(read("readers/WizardReaders.cpp"), "kReaders[]", "};")
    return re.findall(r'^\s*\{"([A-Z]+)", "', table, re.M)


def editor_command_words():
    lines = read("editors/commands.tsv").splitlines()
    return upper(line.split("\t")[0] for line in lines if line and not line.startswith("#"))


def web_words():
    lines = read("web/words.tsv").splitlines()
    return upper(line.split("\t")[0] for line in lines if line and not line.startswith("#"))


def web_form_words():
    table = block(read("web/CMakeLists.txt"), "foreach(pair", ")")
    return re.findall(r'\b([A-Z]+):[A-Za-z]+', table)


def dialog_test_words():
    table = block(read("tests/qt/EveryWizardDialogTest.cpp"), "kWizards[]", "\n};")
    return re.findall(r'^\s*\{"([A-Z]+)",\s', table, re.M)


def desktop_test_words():
    table = block(read("tests/desktop/wizards_test.py"), "WIZARDS = {", "\n}\n")
    return upper(re.findall(r'^    "([A-Za-z]+)": Wizard\(', table, re.M))


class CommandWordsTest(unittest.TestCase):
    def setUp(self):
        self.catalogue = catalogue_words()
        self.assertEqual(len(self.catalogue), len(set(self.catalogue)), "a word twice in the catalogue")
        # The wizards: every word of the catalogue but Last Modified, which has no dialog.
        self.wizards = sorted(set(self.catalogue) - {"LASTMODIFIED"})
        self.assertEqual(len(self.wizards), 14, self.catalogue)

    def test_every_list_names_the_catalogue_words(self):
        lists = {
            # the menu copies: every command, with Help, About and Product Info
            "CAPRELLO_MENU_WORDS": (menu_words(), set(self.catalogue) | {"HELP", "ABOUT", "PRODUCTINFO"}),
            # the dialogs by word: the wizards and the About box
            "wizards/Dialogs.cpp": (dialog_words(), set(self.wizards) | {"ABOUT"}),
            # the readers read back every snippet the catalogue makes (a word may have a row
            # for each form its snippet had)
            "readers/WizardReaders.cpp": (sorted(set(reader_words())), set(self.catalogue)),
            # an editor's menu: every command, with Help and About
            "editors/commands.tsv": (editor_command_words(), set(self.catalogue) | {"HELP", "ABOUT"}),
            # the web edition's home page: every command
            "web/words.tsv": (web_words(), set(self.catalogue)),
            # the web edition's forms, made from the wizards' dialogs
            "web/CMakeLists.txt": (web_form_words(), set(self.wizards)),
            # the tests that open every wizard's dialog
            "tests/qt/EveryWizardDialogTest.cpp": (dialog_test_words(), set(self.wizards)),
            "tests/desktop/wizards_test.py": (desktop_test_words(), set(self.wizards)),
        }
        for name, (found, expected) in lists.items():
            with self.subTest(list=name):
                self.assertEqual(len(found), len(set(found)), f"a word twice in {name}: {found}")
                self.assertEqual(sorted(set(found)), sorted(expected), name)

    def test_the_editors_menu_keeps_the_catalogue_order(self):
        commands = [w for w in editor_command_words() if w not in {"HELP", "ABOUT"}]
        self.assertEqual(commands, self.catalogue)


if __name__ == "__main__":
    unittest.main()

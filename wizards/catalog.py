#!/usr/bin/env python3
"""The catalogue of command words (wizards/catalog.tsv): read here, and the lists made from it.

Usage: catalog.py CATALOG.tsv OUTPUT_FOLDER

Writes into OUTPUT_FOLDER, each file only when its text changes:
  CommandForms.inc, CommandFormIncludes.inc  the rows of CommandForms() and their headers
  WizardDialogs.inc, WizardDialogIncludes.inc  the dialogs by word and their headers
  Readers.inc, ReaderDeclarations.inc         the readers' table and the reader functions
  ModernReaders.inc, ModernReaderDeclarations.inc  the same for the modern form, by effect
  BrowseFields.inc, BrowseTargets.inc         the Browse Web fields by name and by target
  PreviewWarnings.inc                         the preview warnings by name
  commands.tsv                                the editors' command list
  catalog.cmake                               CAPRELLO_MENU_WORDS, CAPRELLO_WIZARD_FORMS (WORD:Name)
                                              CAPRELLO_WIZARD_GROUPS (each group's short name) and
                                              CAPRELLO_MAN_WIZARDS (the manual page's lines)

The tests import this file to loop over the catalogue.
"""

import pathlib
import sys

COLUMNS = ["word", "name", "kind", "form", "label", "title", "group", "help", "warning", "marks", "browse", "about", "effect"]
KINDS = {"wizard", "insert", "dialog", "page"}
DEFAULT_CATALOG = pathlib.Path(__file__).resolve().parent / "catalog.tsv"


class Entry:
    def __init__(self, fields):
        for column, value in zip(COLUMNS, fields):
            setattr(self, column, None if value == "-" else value)
        self.upper = self.word.upper()

    @property
    def has_dialog(self):
        return self.kind in ("wizard", "dialog")

    @property
    def makes_snippet(self):
        return self.kind in ("wizard", "insert")

    @property
    def mark_list(self):
        return self.marks.split(" | ") if self.marks else []

    @property
    def warning_name(self):
        return self.warning.split(":", 1)[0] if self.warning else None

    @property
    def browse_fields(self):
        """(field, target, form, box, list) for each Browse Web field."""
        fields = []
        for item in (self.browse or "").split():
            field, rest = item.split("=", 1)
            target, box, choice = rest.split(":")
            form = self.form
            if "." in box:
                form, box = box.split(".", 1)
            fields.append((field, int(target), form, box, choice))
        return fields


def read(path=DEFAULT_CATALOG):
    entries = []
    lines = pathlib.Path(path).read_text(encoding="utf-8").splitlines()
    for number, line in enumerate(lines, 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if fields == COLUMNS:
            continue
        if len(fields) != len(COLUMNS):
            raise ValueError(f"{path}:{number}: {len(fields)} columns, not {len(COLUMNS)}")
        entry = Entry(fields)
        if entry.kind not in KINDS:
            raise ValueError(f"{path}:{number}: kind {entry.kind!r} is none of {sorted(KINDS)}")
        entries.append(entry)
    words = [e.upper for e in entries]
    if len(words) != len(set(words)):
        raise ValueError(f"{path}: a word twice")
    return entries


def wizards(entries):
    return [e for e in entries if e.kind == "wizard"]


def group_key(group):
    """A group's short name: the first word of its name in lower case ("text", "date")."""
    return group.split()[0].strip(",").lower()


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def browse_rows(entries):
    """The Browse Web fields in target order; the targets run 0, 1, 2... without a gap."""
    rows = sorted((target, entry.name + field, form, box, choice)
                  for entry in entries for field, target, form, box, choice in entry.browse_fields)
    if [row[0] for row in rows] != list(range(len(rows))):
        raise ValueError(f"the Browse Web targets are not 0 to {len(rows) - 1}: {[row[0] for row in rows]}")
    return rows


def man_wizards(entries):
    """The wizards' words for the manual page, with the wizard's name where the word is another."""
    lines = []
    for e in wizards(entries):
        if e.word == e.name:
            lines.append(f".BR {e.word} ,")
        else:
            lines += [f".B {e.word}", f"(the {e.title} wizard),"]
    return "\n".join(lines)


def outputs(entries):
    made = "// Made at build time from wizards/catalog.tsv by wizards/catalog.py; do not edit.\n"
    files = {}
    forms = [e for e in entries if e.makes_snippet]
    files["CommandFormIncludes.inc"] = made + "".join(
        f'#include "wizards/{e.name}/{e.name}Form.h"\n' for e in forms if e.kind == "wizard")
    files["CommandForms.inc"] = made + "".join(
        f'{{{c_string(e.upper)}, {"true" if e.has_dialog else "false"}, &Make<{e.name}Form>, {c_string(e.help)}, '
        f'{c_string(e.title)}}},\n'
        for e in forms)
    dialogs = [e for e in entries if e.has_dialog]
    files["WizardDialogIncludes.inc"] = made + "".join(
        f'#include "wizards/{e.name}/{e.name}Dialog.h"\n' for e in dialogs)
    files["WizardDialogs.inc"] = made + "".join(f"{{{c_string(e.upper)}, &Make<{e.name}Dialog>}},\n" for e in dialogs)
    # The wizards' marks are looked for before Last Modified's, whose line other snippets may hold.
    readers = [e for e in entries if e.kind == "wizard"] + [e for e in entries if e.kind == "insert"]
    files["ReaderDeclarations.inc"] = made + "".join(f"Candidates Read{e.name}(const Context& ctx);\n" for e in readers)
    files["Readers.inc"] = made + "".join(
        f'{{{c_string(e.upper)}, {c_string(e.title)}, "{mark}", &Read{e.name}}},\n' for e in readers for mark in e.mark_list)
    modern = [e for e in readers if e.effect]
    files["ModernReaderDeclarations.inc"] = made + "".join(
        f"Candidates ReadModern{e.name}(const ModernElement& root);\n" for e in modern)
    files["ModernReaders.inc"] = made + "".join(
        f'{{{c_string(e.upper)}, {c_string(e.title)}, {c_string(e.effect)}, &ReadModern{e.name}}},\n' for e in modern)
    browse = browse_rows(entries)
    files["BrowseFields.inc"] = made + "".join(f"{name} = {target},\n" for target, name, _, _, _ in browse)
    files["BrowseTargets.inc"] = made + "".join(
        f"{{{c_string(form)}, {c_string(box)}, {c_string(choice)}}},\n" for _, _, form, box, choice in browse)
    files["PreviewWarnings.inc"] = made + "".join(
        f"{{{c_string(name)}, {c_string(subject)}}},\n"
        for name, subject in (e.warning.split(":", 1) for e in entries if e.warning))
    files["commands.tsv"] = (
        "# The commands an editor integration offers, in menu order: the command word, a tab, the menu label.\n"
        "# Every integration and caprello-editors read this one list (made from wizards/catalog.tsv).\n" +
        "".join(f"{e.word}\t{e.label}\n" for e in entries if e.label))
    files["catalog.cmake"] = (
        "# Made from wizards/catalog.tsv by wizards/catalog.py; do not edit.\n"
        f"set(CAPRELLO_MENU_WORDS {' '.join(e.word for e in entries)})\n"
        f"set(CAPRELLO_WIZARD_FORMS {' '.join(f'{e.upper}:{e.name}' for e in wizards(entries))})\n"
        f"set(CAPRELLO_WIZARD_GROUPS {' '.join(dict.fromkeys(group_key(e.group) for e in wizards(entries)))})\n"
        f"set(CAPRELLO_MAN_WIZARDS [==[{man_wizards(entries)}]==])\n")
    return files


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    folder = pathlib.Path(argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in outputs(read(argv[1])).items():
        path = folder / name
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            path.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)

#!/usr/bin/env python3
"""Turns the wizards' Designer .ui dialogs into the web edition's form descriptions.

Usage: ui_to_form.py OUTPUT.js CATALOG.tsv [--states STATES.json] WORD=DIALOG.ui...

Writes one script defining the global CaprelloForms: the command words of the catalogue that
make a snippet, in menu order, with their captions, groups, one-line descriptions and whether
their snippets navigate; the groups in the order the home page shows them; and for each word with a dialog its
window title and layout tree (groups, labels and the controls they name, list items, option
groups, slider ranges, colour boxes, the Preview and Help links, the buttons). The page
draws every form from this one description; the values and the handlers come from the form
model at run time. With --states (form_states.cjs's output) each form also holds its model's
controls as they open and its help topic, so that the page can draw it before the model is
ready.
"""

import json
import pathlib
import sys
import xml.etree.ElementTree as ET

# Buttons of the desktop that have no counterpart in a page: the page list of an open web
# does not exist here, and OK and Cancel become the page's own buttons.
SKIPPED_BUTTONS = {"btnBrowseWeb", "btnBrowseWebImage", "btnBrowseWebURL", "btnOK", "btnCancel"}


def mnemonic_free(text):
    """A label's text without its access-key marks: '&' goes, '&&' stays one '&'."""
    out, i = [], 0
    while i < len(text):
        if text[i] == "&":
            if i + 1 < len(text) and text[i + 1] == "&":
                out.append("&")
                i += 2
                continue
            i += 1
            continue
        out.append(text[i])
        i += 1
    return "".join(out)


def prop(widget, name):
    """The value of a widget's property as text, number or truth; None when absent."""
    for p in widget.findall("property"):
        if p.get("name") != name:
            continue
        value = p[0]
        if value.tag in ("string", "cstring", "enum", "set"):
            return value.text or ""
        if value.tag == "number":
            return int(value.text)
        if value.tag == "bool":
            return value.text == "true"
        return None
    return None


def widget_node(w):
    cls, name = w.get("class"), w.get("name")
    hidden = prop(w, "visible") is False
    node = None
    if cls == "QLabel":
        text = mnemonic_free(prop(w, "text") or "")
        if name in ("lblPreview", "lblHelp"):
            node = {"t": "link", "name": name, "text": text}
        else:
            node = {"t": "label", "name": name, "text": text}
            buddy = prop(w, "buddy")
            if buddy:
                node["for"] = buddy
    elif cls == "QLineEdit":
        node = {"t": "edit", "name": name, "text": prop(w, "text") or ""}
        if prop(w, "maxLength"):
            node["maxLength"] = prop(w, "maxLength")
    elif cls == "QPlainTextEdit":
        node = {"t": "edit", "name": name, "multiline": True, "text": prop(w, "plainText") or ""}
    elif cls == "QComboBox":
        items = [mnemonic_free(prop(i, "text") or "") for i in w.findall("item")]
        node = {"t": "combo", "name": name, "editable": bool(prop(w, "editable")), "items": items}
    elif cls == "QCheckBox":
        node = {"t": "check", "name": name, "text": mnemonic_free(prop(w, "text") or ""),
                "checked": bool(prop(w, "checked"))}
    elif cls == "QRadioButton":
        node = {"t": "radio", "name": name, "text": mnemonic_free(prop(w, "text") or ""),
                "checked": bool(prop(w, "checked"))}
    elif cls == "QSlider":
        node = {"t": "slider", "name": name, "min": prop(w, "minimum") or 0,
                "max": prop(w, "maximum") if prop(w, "maximum") is not None else 99,
                "value": prop(w, "value") or 0}
    elif cls == "QFrame" and name.startswith("clr"):
        node = {"t": "colour", "name": name}
    elif cls == "QListWidget":
        node = {"t": "checklist", "name": name, "label": prop(w, "accessibleName") or ""}
    elif cls == "QTreeWidget":
        columns = [prop(c, "text") or "" for c in w.findall("column")]
        node = {"t": "rows", "name": name, "label": prop(w, "accessibleName") or "", "columns": columns}
    elif cls in ("QPushButton", "QToolButton"):
        if name in SKIPPED_BUTTONS:
            return None
        text = prop(w, "text") or prop(w, "accessibleName") or prop(w, "toolTip") or name
        node = {"t": "button", "name": name, "text": mnemonic_free(text)}
    elif cls == "QGroupBox":
        node = {"t": "group", "name": name, "title": mnemonic_free(prop(w, "title") or "")}
        lay = w.find("layout")
        node["body"] = layout_node(lay) if lay is not None else None
    else:
        raise SystemExit(f"ui_to_form: no web form for {cls} {name}")
    if hidden:
        node["hidden"] = True
    # A control no label names is named by its accessible name, as screen readers hear it
    # on the desktop.
    accessible = prop(w, "accessibleName")
    if accessible and name not in BUDDIES and node["t"] not in ("label", "link", "group"):
        node["accessible"] = accessible
    return node


def item_node(item):
    for child in item:
        if child.tag == "widget":
            return widget_node(child)
        if child.tag == "layout":
            return layout_node(child)
        if child.tag == "spacer":
            return {"t": "spacer"}
    return None


def layout_node(lay):
    cls = lay.get("class")
    if cls == "QGridLayout":
        cells = []
        for item in lay.findall("item"):
            node = item_node(item)
            if node is None:
                continue
            cells.append({"row": int(item.get("row")), "col": int(item.get("column")),
                          "rowspan": int(item.get("rowspan", 1)), "colspan": int(item.get("colspan", 1)),
                          "node": node})
        # Reading order: row by row, left to right, as the tab order runs.
        cells.sort(key=lambda c: (c["row"], c["col"]))
        # A row of option buttons is named by the label before it in its grid row.
        for cell in cells:
            node = cell["node"]
            if node["t"] == "box" and node["items"] and all(i["t"] == "radio" for i in node["items"]):
                before = [c["node"] for c in cells if c["row"] == cell["row"] and c["col"] < cell["col"]
                          and c["node"]["t"] == "label" and "for" not in c["node"]]
                if before:
                    node["label"] = before[-1]["name"]
        return {"t": "grid", "cells": cells}
    if cls in ("QVBoxLayout", "QHBoxLayout"):
        items = [n for n in (item_node(i) for i in lay.findall("item")) if n is not None]
        # A spacer matters only between two items of a row (Slow ... Fast).
        if cls == "QVBoxLayout":
            items = [n for n in items if n["t"] != "spacer"]
        else:
            while items and items[0]["t"] == "spacer":
                items.pop(0)
            while items and items[-1]["t"] == "spacer":
                items.pop()
        return {"t": "box", "dir": "v" if cls == "QVBoxLayout" else "h", "items": items}
    raise SystemExit(f"ui_to_form: no web layout for {cls}")


BUDDIES = set()


def convert(path):
    root = ET.parse(path).getroot()
    BUDDIES.clear()
    BUDDIES.update(b.text for b in root.iter("cstring") if b.text)
    dialog = root.find("widget")
    return {"title": prop(dialog, "windowTitle") or "", "layout": layout_node(dialog.find("layout"))}


# The group whose snippets send the visitor elsewhere or open windows: a preview of theirs
# navigates.
NAVIGATION = "Navigation"


def main(argv):
    output, catalog_tsv, pairs = argv[1], argv[2], argv[3:]
    states = {}
    if pairs[:1] == ["--states"]:
        states = json.loads(pathlib.Path(pairs[1]).read_text(encoding="utf-8"))
        pairs = pairs[2:]
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "wizards"))
    import catalog

    entries = catalog.read(catalog_tsv)
    # Help and About are the page's own links.
    words = [{"word": e.upper, "caption": e.label, "group": e.group, "line": e.about,
              "navigating": e.group == NAVIGATION} for e in entries if e.makes_snippet]
    # The groups in the order of their first wizard (Last Modified, at the head of the menu, is
    # no wizard).
    groups = []
    for e in catalog.wizards(entries):
        if e.group not in groups:
            groups.append(e.group)
    forms = {}
    for pair in pairs:
        word, path = pair.split("=", 1)
        forms[word] = convert(path)
        if word in states:
            forms[word]["help"] = states[word]["help"]
            forms[word]["controls"] = states[word]["controls"]
    data = {"words": words, "groups": groups, "forms": forms}
    text = ("// Made at build time from the wizards' .ui dialogs; do not edit.\n"
            "var CaprelloForms = " + json.dumps(data, ensure_ascii=False, indent=None, separators=(",", ":")) + ";\n")
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv)

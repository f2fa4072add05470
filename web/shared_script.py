#!/usr/bin/env python3
"""Writes the modern form's shared script as a part of the page script: one statement that
gives its text as a string (window.CaprelloSharedScript), so that the page can save it and
run it in the preview from file:// as well, where it cannot read files of its folder.
Usage: shared_script.py caprello-effects.js OUTPUT.js"""
import json
import pathlib
import sys

if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    text = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    pathlib.Path(sys.argv[2]).write_text(
        "// Made at build time from caprello-effects.js by web/shared_script.py; do not edit.\n"
        "window.CaprelloSharedScript = " + json.dumps(text) + ";\n", encoding="utf-8")

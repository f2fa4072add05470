#!/usr/bin/env python3
"""Writes an HTML page with each <script src="NAME"></script> of its own folder's scripts
put inline, for a page whose policy runs no script file (the sandboxed preview frame).
Usage: inline_scripts.py PAGE.html OUTPUT.html"""
import pathlib
import re
import sys


def inline(page: pathlib.Path) -> str:
    def script(match: re.Match) -> str:
        text = (page.parent / match[1]).read_text(encoding="utf-8")
        if "</script" in text.lower():
            sys.exit(f"inline_scripts: {match[1]} holds </script and cannot go inline")
        return "<script>\n" + text + "</script>"

    return re.sub(r'<script src="([\w.-]+\.js)"></script>', script, page.read_text(encoding="utf-8"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    pathlib.Path(sys.argv[2]).write_text(inline(pathlib.Path(sys.argv[1])), encoding="utf-8")

#!/usr/bin/env python3
"""The scripts of the modern form, made from modern/effects/*.js.

Usage: make_scripts.py CATALOG.tsv EFFECTS_FOLDER EARLIER_FOLDER OUTPUT_FOLDER

Writes into OUTPUT_FOLDER, each file only when its text changes:
  EffectScripts.inc    the inline script of each effect, as C++ string literals whose lines
                       are separated by CR (the snippet's line separator): runtime.js, then
                       the effect's file, blank and whole-line comment lines left out; and
                       the inline scripts that earlier versions wrote where they differ from
                       today's, made the same way from each folder of EARLIER_FOLDER (1, 2,
                       ...: the effects' files as that version had them), by which the
                       snippets of those versions are still read back
  caprello-effects.js  the shared script: runtime.js, every effect in catalogue order, then
                       observe.js, which starts the effects of markup that arrives later

An effect's file is <effect>.js for each catalogue row whose effect needs a script; a row
whose effect has no file writes its markup alone.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "wizards"))
import catalog  # noqa: E402

# What an inline script may not hold: it would end the script element, or the CDATA section
# that keeps the script well-formed in a page served as XHTML.
FORBIDDEN = ["</script", "<!--", "]]>", "\r"]


def lines_of(path):
    text = path.read_text(encoding="utf-8")
    for bad in FORBIDDEN:
        if bad in text.lower():
            sys.exit(f"{path}: holds {bad!r}, which no inline script may hold")
    return text.rstrip("\n").split("\n")


def without_comments(lines):
    return [line for line in lines if line.strip() and not line.lstrip().startswith("//")]


def c_literal(lines):
    text = "\r".join(lines)
    out = ['"']
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\r":
            out.append('\\r"\n    "')
        elif ord(ch) < 0x20:
            sys.exit(f"a control character {ord(ch):#x} in an effect script")
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def effects_with_scripts(entries, folder):
    return [(e.effect, folder / f"{e.effect}.js") for e in entries if e.effect and (folder / f"{e.effect}.js").exists()]


def write_if_changed(path, text):
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    entries = catalog.read(pathlib.Path(argv[1]))
    folder, earlier, output = pathlib.Path(argv[2]), pathlib.Path(argv[3]), pathlib.Path(argv[4])
    output.mkdir(parents=True, exist_ok=True)
    runtime = lines_of(folder / "runtime.js")
    effects = effects_with_scripts(entries, folder)

    inc = ["// Made at build time from modern/effects/*.js by modern/make_scripts.py; do not edit.",
           "// The inline script of each effect, between the script's opening and its call.",
           "inline constexpr EffectCode kEffectScripts[] = {"]
    today = {}
    for name, path in effects:
        body = without_comments(runtime) + without_comments(lines_of(path))
        today[name] = body
        inc.append(f'  {{"{name}",\n    {c_literal(body)}}},')
    inc.append("};")
    inc += ["// The inline scripts of earlier versions that differ from today's, newest first.",
            "inline constexpr EffectCode kEarlierEffectScripts[] = {"]
    versions = sorted((p for p in earlier.iterdir() if p.is_dir() and p.name.isdigit()), key=lambda p: -int(p.name))
    for version in versions:
        version_runtime = lines_of(version / "runtime.js")
        for name, path in effects_with_scripts(entries, version):
            body = without_comments(version_runtime) + without_comments(lines_of(path))
            if body != today.get(name):
                inc.append(f'  {{"{name}",\n    {c_literal(body)}}},')
    inc.append("};")
    write_if_changed(output / "EffectScripts.inc", "\n".join(inc) + "\n")

    shared = ["// Caprello's effects for today's pages: one script for any number of effects.",
              "// Load it once in the page, in any way (a script element with src=\"caprello-effects.js\" and",
              "// defer, async, type=module, or added by a script); it starts every effect whose markup is in the",
              "// page or arrives later, and leaves nothing in the page's globals.",
              "(() => {", "'use strict';"]
    shared += runtime
    for _, path in effects:
        shared += lines_of(path)
    shared += lines_of(folder / "observe.js")
    shared += ["})();"]
    write_if_changed(output / "caprello-effects.js", "\n".join(shared) + "\n")


if __name__ == "__main__":
    main(sys.argv)

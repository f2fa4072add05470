#!/usr/bin/env python3
"""scripts/check-layers on small trees: it passes includes that run down and fails, naming
the line, on each kind of include against the layers and on a clock or system call in the
core."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

# A tree whose includes all run down the layers.
GOOD_TREE = {
    "services/Snippet.h": "#include <string>\n",
    "generators/Clock.h": '#include "services/Snippet.h"\n',
    "wizards/FormModel.h": '#include <vector>\n#include "generators/Clock.h"\n',
    "readers/SnippetCommand.h": '#include "wizards/FormModel.h"\n',
    "readers/Refresh.cpp": '#include <unistd.h>\n#include "readers/SnippetCommand.h"\n#include "platform/Files.h"\n',
    "platform/Files.h": "#include <fcntl.h>\n",
    "services/Session.h": '#include "platform/Files.h"\n#include "services/Snippet.h"\n',
    "wizards/WizardDialog.cpp": '#include <QDialog>\n#include "services/Session.h"\n#include "readers/SnippetCommand.h"\n',
    "app/Caprello.cpp": '#include "wizards/WizardDialog.h"\n#include "services/Session.h"\n',
    "cli/SnippetTool.cpp": '#include "readers/Refresh.h"\n#include "platform/Files.h"\n#include "platform/ClockSnippetIds.h"\n',
    "platform/ClockSnippetIds.h": '#include <chrono>\n#include "services/Snippet.h"\n'
                                  "auto now = std::chrono::system_clock::now();\n",
    "web/CoreBindings.cpp": '#include "platform/ClockSnippetIds.h"\n#include "readers/SnippetCommand.h"\n',
    # What only looks like a call: in a comment, in the snippet's text, a member of the same name.
    "generators/PopUpWindow.cpp": '// time(0) is never read here\nconst char* open = "window.open(url); time(";\n'
                                  'auto raw = R"(getenv("X"))";\nint n = page.open(1) + clock.time(2);\n',
}


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            file = pathlib.Path(root, path)
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayersTest(unittest.TestCase):
    def test_includes_that_run_down_pass(self):
        status, output = run(GOOD_TREE)
        self.assertEqual(status, 0, output)

    def test_each_include_against_the_layers_fails_and_is_named(self):
        cases = [
            ("wizards/WizardDialog.h", '#include "app/Session.h"\n', 'wizards/WizardDialog.h:1: dialogs includes "app/Session.h"'),
            ("services/Preview.h", '#include <string>\n#include "wizards/FormModel.h"\n', "services/Preview.h:2: services includes"),
            ("generators/Clock.cpp", '#include "wizards/FormModel.h"\n', "generators/Clock.cpp:1: generators includes"),
            ("wizards/FormModel.cpp", '#include "services/Session.h"\n', "wizards/FormModel.cpp:1: forms includes"),
            ("platform/Files.cpp", '#include "services/Snippet.h"\n', "platform/Files.cpp:1: platform includes"),
            ("readers/SnippetReader.cpp", "#include <QString>\n", "readers/SnippetReader.cpp:1: the core (readers) includes <QString>"),
            ("generators/Clock.cpp", "#include <unistd.h>\n", "generators/Clock.cpp:1: the core (generators) includes <unistd.h>"),
            ("cli/main.cpp", '#include "wizards/WizardDialog.h"\n', "cli/main.cpp:1: cli includes"),
        ]
        for path, text, message in cases:
            with self.subTest(path=path, text=text):
                status, output = run({**GOOD_TREE, path: text})
                self.assertEqual(status, 1, output)
                self.assertIn(message, output)

    def test_a_clock_or_system_call_in_the_core_fails_and_is_named(self):
        cases = [
            ("services/Snippet.cpp", "auto t = std::chrono::system_clock::now();\n", "services/Snippet.cpp:1: the core (text) calls a clock: system_clock"),
            ("generators/Clock.cpp", "auto t = std::chrono::steady_clock::now();\n", "the core (generators) calls a clock: steady_clock"),
            ("wizards/FormModel.cpp", "std::time_t t = std::time(nullptr);\n", "the core (forms) calls a clock: std::time("),
            ("wizards/Clock/ClockForm.cpp", "std::tm* tm = localtime(&t);\n", "the core (forms) calls a clock: localtime("),
            ("readers/Scanning.cpp", "const void* hit = memmem(a, n, b, m);\n", "the core (readers) calls a system call: memmem("),
            ("readers/SnippetReader.cpp", 'FILE* f = fopen("x", "r");\n', "the core (readers) calls a system call: fopen("),
            ("readers/SnippetCommand.h", 'int fd = open("x", 0);\n', "the core (readers) calls a system call: open("),
            ("generators/Clock.h", 'const char* home = getenv("HOME");\n', "the core (generators) calls the environment or a command: getenv("),
            ("services/Text.cpp", "std::random_device seed;\n", "the core (text) calls the random device: random_device"),
            ("generators/Clock.cpp", 'std::ifstream in("x");\n', "the core (generators) calls files: ifstream"),
        ]
        for path, text, message in cases:
            with self.subTest(path=path, text=text):
                status, output = run({**GOOD_TREE, path: text})
                self.assertEqual(status, 1, output)
                self.assertIn(message, output)

    def test_an_empty_tree_fails(self):
        status, output = run({})
        self.assertEqual(status, 1, output)


if __name__ == "__main__":
    unittest.main()

"""scripts/clang-tidy-cached on a small project of its own: a clean file is
skipped once it has passed, also in another clone of the project, and each
kind of change that can bring a warning is seen, and seen again on the next
run."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "clang-tidy-cached")
CONFIG = """Checks: '-*,{checks}'
WarningsAsErrors: '*'
HeaderFilterRegex: '{headers}'
"""
NULLPTR = CONFIG.format(checks="modernize-use-nullptr", headers=".*")
# Findings only in a header found beside the source (clang names it ./value.h).
NULLPTR_BESIDE = CONFIG.format(checks="modernize-use-nullptr", headers=r"^\./")
MAIN = '#include "value.h"\nint *Use() { return Value(); }\n'
CLEAN = "inline int *Value() { return nullptr; }\n"
ZERO = "inline int *Value() { return 0; }\n"
BOTH_WAYS = "#ifdef ZERO\n" + ZERO + "#else\n" + CLEAN + "#endif\n"
BASE = {".clang-tidy": NULLPTR, "main.cpp": MAIN, "include/value.h": CLEAN}
# Findings only in headers whose full path names a folder "shown".
NULLPTR_IN_SHOWN = CONFIG.format(checks="modernize-use-nullptr", headers="/shown/")

# (what changes, the project before, what the change writes, the compile
# command's extra options after it)
CHANGES = [
    ("the header it includes", {}, {"include/value.h": ZERO}, []),
    ("a comment in the header, its NOLINT",
     {"include/value.h": ZERO.replace("\n", " // NOLINT\n")}, {"include/value.h": ZERO}, []),
    ("the configuration", {".clang-tidy": CONFIG.format(checks="bugprone-assert-side-effect",
                                                         headers=".*"),
                           "include/value.h": ZERO},
     {".clang-tidy": NULLPTR}, []),
    ("the compile command", {"include/value.h": BOTH_WAYS}, {}, ["-DZERO"]),
    ("the same header, now found first",
     {".clang-tidy": NULLPTR_BESIDE, "include/value.h": ZERO}, {"value.h": ZERO}, []),
]


class ClangTidyCacheTest(unittest.TestCase):
    def new_project(self):
        self.project = self.enterContext(tempfile.TemporaryDirectory(prefix="quorvel-lint-"))
        self.cache = os.path.join(self.project, "cache")
        self.source = os.path.join(self.project, "src")

    def clone(self, folder):
        """Copies the project's sources to folder/src, which then is the project."""
        clone = os.path.join(self.project, folder, "src")
        shutil.copytree(self.source, clone)
        self.source = clone

    def write(self, files):
        for name, text in files.items():
            path = os.path.join(self.source, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)

    def compile_with(self, options):
        # The header folder by its full path, as CMake writes it.
        entry = {"directory": self.source, "file": "main.cpp",
                 "arguments": ["c++", "-std=c++20", "-I" + os.path.join(self.source, "include"),
                               *options, "-c", "main.cpp"]}
        with open(os.path.join(self.source, "compile_commands.json"), "w",
                  encoding="utf-8") as f:
            json.dump([entry], f)

    def lint(self):
        return subprocess.run([sys.executable, SCRIPT, self.source,
                               os.path.join(self.source, "main.cpp")],
                              env={**os.environ, "XDG_CACHE_HOME": self.cache},
                              capture_output=True, text=True)

    def assert_clean(self, run, skipped):
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        checked = 0 if skipped else 1
        self.assertIn(f"{checked} checked, {1 - checked} unchanged", run.stderr)

    def assert_found_every_time(self):
        for _ in range(2):
            run = self.lint()
            self.assertEqual(run.returncode, 1, run.stderr)
            self.assertIn("[modernize-use-nullptr", run.stdout)
            self.assertIn("1 checked, 0 unchanged", run.stderr)

    def linted_clean(self, files):
        """A new project of BASE and files, built and found clean once."""
        self.new_project()
        self.write({**BASE, **files})
        self.compile_with([])
        self.assert_clean(self.lint(), skipped=False)

    def test_a_change_that_brings_a_warning_is_never_hidden(self):
        for what, before, change, options in CHANGES:
            with self.subTest(what):
                self.linted_clean(before)
                self.assert_clean(self.lint(), skipped=True)
                self.write(change)
                self.compile_with(options)
                self.assert_found_every_time()

    def test_a_second_clone_at_another_path_hits_and_a_change_in_it_still_misses(self):
        for what, before, change, options in CHANGES:
            with self.subTest(what):
                self.linted_clean(before)
                self.clone("elsewhere")
                self.compile_with([])
                self.assert_clean(self.lint(), skipped=True)
                self.write(change)
                self.compile_with(options)
                self.assert_found_every_time()

    def test_a_clone_whose_path_the_header_filter_takes_in_is_checked(self):
        self.linted_clean({".clang-tidy": NULLPTR_IN_SHOWN, "include/value.h": ZERO})
        self.clone("shown")
        self.compile_with([])
        self.assert_found_every_time()


if __name__ == "__main__":
    unittest.main()

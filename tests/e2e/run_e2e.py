#!/usr/bin/python3
"""Runs one end-to-end test module, as CTest does for each:

    run_e2e.py <test module: a file, or a module name in this folder> [unittest arguments]

It first moves into a private network of its own (see harness/netns.py).
The harness is the top-level package harness/: CTest puts the source tree
on PYTHONPATH.
Exits 1 when a test failed, else 0.
"""

import importlib
import importlib.util
import os
import sys
import unittest

from harness import netns


def _load(module):
    if not os.path.exists(module):
        return importlib.import_module(module)
    name = os.path.splitext(os.path.basename(module))[0]
    location = importlib.util.spec_from_file_location(name, module)
    loaded = importlib.util.module_from_spec(location)
    location.loader.exec_module(loaded)
    return loaded


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    netns.enter_private_network([os.path.abspath(argv[0]), *argv[1:]])
    module = _load(argv[1])
    result = unittest.main(module=module, argv=[argv[1], *argv[2:]], exit=False,
                           verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))

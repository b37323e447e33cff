"""Prints the tests of one end-to-end test module, one a line as
<class>.<test>, the names run_e2e.py takes, so that CTest can run each as a
test of its own:

    list_tests.py <test module's file>

Exits 1, naming the error, when the module or one of its tests cannot be
loaded: a test left out would pass unseen.
"""

import os
import sys
import unittest


def each_test(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from each_test(test)
        else:
            yield test


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    folder, file = os.path.split(os.path.abspath(argv[1]))
    sys.path.insert(0, folder)
    loader = unittest.TestLoader()
    suite = loader.loadTestsFromName(os.path.splitext(file)[0])
    if loader.errors:
        sys.exit("\n".join(loader.errors))
    for test in each_test(suite):
        print(test.id().split(".", 1)[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

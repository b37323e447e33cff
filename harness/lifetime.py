"""The harness's context managers start what they need in _start(ends) and
register on ends, a contextlib.ExitStack, how to end each part: leaving the
context ends them all, last started first, and a start that fails part-way
ends what it had started before its error goes on."""

import contextlib


class Lifetime:
    """Base of a context manager whose _start(ends) registers its endings."""

    _ends = None

    def _start(self, ends):
        raise NotImplementedError

    def __enter__(self):
        with contextlib.ExitStack() as ends:
            self._start(ends)
            self._ends = ends.pop_all()
        return self

    def __exit__(self, *exc):
        return self._ends.__exit__(*exc)

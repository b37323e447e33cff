"""The accounts other than root that a run or the benchmark starts the
program as, so that file permissions count."""

import os
import pwd


def _ids_of(user):
    """(uid, gid) of the account named user."""
    entry = pwd.getpwnam(user)
    return entry.pw_uid, entry.pw_gid


def _chown_tree(path, ids):
    os.chown(path, *ids)
    for top, dirs, files in os.walk(path):
        for name in dirs + files:
            os.chown(os.path.join(top, name), *ids, follow_symlinks=False)

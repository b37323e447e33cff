"""The accounts other than root that a run or the benchmark starts the
program as, so that file permissions count."""

import os
import pwd


def ids_of(user):
    """(uid, gid) of the account named user."""
    entry = pwd.getpwnam(user)
    return entry.pw_uid, entry.pw_gid


def chown_tree(path, ids):
    """Gives path, and all that lies under it, to ids (uid, gid); links
    themselves, never what they point at."""
    os.chown(path, *ids)
    for top, dirs, files in os.walk(path):
        for name in dirs + files:
            os.chown(os.path.join(top, name), *ids, follow_symlinks=False)

"""The harness that runs Quorvel end to end: a private X display with a
window manager, a throw-away certificate authority, a HOME whose NSS
database trusts it, the stand-in billing server, and helpers to start
programs and inspect their windows."""

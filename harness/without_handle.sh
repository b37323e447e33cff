#!/bin/sh
# Stands in for the program when a test gives the window handle itself: the
# launcher starts it as `without_handle.sh /hwnd=<its window> OPTIONS...`,
# and the program that QUORVEL_HANDLELESS_PROGRAM names takes its place, with
# the same pid, and gets only OPTIONS.
program=$QUORVEL_HANDLELESS_PROGRAM
unset QUORVEL_HANDLELESS_PROGRAM
shift
exec "$program" "$@"

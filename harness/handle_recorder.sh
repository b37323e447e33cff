#!/bin/sh
# Stands in for the program under quorvel-launch, which makes up its window
# handle itself: the tool starts it as `handle_recorder.sh /hwnd=<its window>
# OPTIONS...`; it writes its pid and that first argument to the file
# QUORVEL_HANDLE_RECORD names, and the program that QUORVEL_RECORDED_PROGRAM names takes its place,
# with the same pid and the same arguments. The program erases its arguments
# as soon as it has read them, so a test cannot read the handle off /proc.
program=$QUORVEL_RECORDED_PROGRAM
record=$QUORVEL_HANDLE_RECORD
unset QUORVEL_RECORDED_PROGRAM QUORVEL_HANDLE_RECORD
printf '%s %s\n' "$$" "$1" > "$record.part" && mv "$record.part" "$record"
exec "$program" "$@"

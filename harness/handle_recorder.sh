#!/bin/sh
# Stands in for the program between quorvel-launch and it, to tell a test
# the tool's window: the tool starts it as `handle_recorder.sh
# /hwnd=<its window> OPTIONS...`; it writes its pid and that first argument
# to QUORVEL_HANDLE_FILE and becomes, with the same pid and arguments, the
# program that QUORVEL_RECORDED_PROGRAM names. (The program's own arguments
# are no place to read the window from: it blanks them once read.)
program=$QUORVEL_RECORDED_PROGRAM
record=$QUORVEL_HANDLE_FILE
unset QUORVEL_RECORDED_PROGRAM QUORVEL_HANDLE_FILE
echo "$$ ${1#/hwnd=}" > "$record.new" && mv "$record.new" "$record"
exec "$program" "$@"

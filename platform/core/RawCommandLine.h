#pragma once

#include <string>

// A Linux process receives an argument vector, while the program reads its
// options from one command-line text. The text is argv[1] to argv[argc-1]
// joined by single spaces, exactly: nothing is quoted, escaped or trimmed, and
// an empty argument contributes only its separator.
std::string JoinArguments(int argc, const char* const* argv);

// Any user may read a process's arguments (/proc/PID/cmdline, ps), and the
// launcher's options hold a person's serial number: once the text is kept,
// argv[1] to argv[argc-1] are overwritten in place with NULs, so that only
// the program's name is left there.
void EraseArguments(int argc, char** argv);

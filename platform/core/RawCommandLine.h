#pragma once

#include <string>

// A Linux process receives an argument vector, while the program reads its
// options from one command-line text. The text is argv[1] to argv[argc-1]
// joined by single spaces, exactly: nothing is quoted, escaped or trimmed, and
// an empty argument contributes only its separator.
std::string JoinArguments(int argc, const char* const* argv);

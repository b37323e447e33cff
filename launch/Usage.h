#pragma once

#include <string_view>

// What `quorvel --help` prints: the options a launcher passes, and where the
// launcher's guide is.
extern const std::string_view kUsage;

// Whether one of the command line's blank-separated words is "--help". The
// text is the one the options are read from, so a quoted "a --help" asks as
// well; a value such as /serial=--help does not.
bool AsksForUsage(const char* cmdLine);

#pragma once

#include <string>

// Finds the option "/<name>=" in the raw command-line text and stores its
// value in `value` (emptied first). A value runs to the next option marker or
// the end of the text and loses at most one trailing space. Absent text, name
// or option all leave `value` empty.
void GetCmdLineOption(const char* cmdLine, const char* name, std::string& value);

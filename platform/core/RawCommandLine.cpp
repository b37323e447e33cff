/*
 * Folds the arguments into one text and blanks them in place; joining must come first, as blanked
 * arguments read empty.
 */
#include "RawCommandLine.h"

#include <cstring>

std::string JoinArguments(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) {
      text += ' ';
    }
    text += argv[i];
  }
  return text;
}

void EraseArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::memset(argv[i], 0, std::strlen(argv[i]));
  }
}

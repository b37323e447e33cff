#pragma once

#include <string_view>
#include <vector>

// One line of a request's header text.
struct HeaderLine {
  std::string_view name;
  std::string_view value;
};

// The header text that a browser control is handed: "Name: value" lines,
// each ended by CR LF (the last may lack it). The name runs to the first
// colon, and the value loses the one blank after it; nothing else is trimmed
// or changed. A line without a colon is no header and is skipped.
std::vector<HeaderLine> ParseHeaderLines(std::string_view headers);

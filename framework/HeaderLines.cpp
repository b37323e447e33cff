/*
 * Splits header text into name and value views that point into the caller's buffer, so that buffer
 * must outlive the returned vector.
 */
#include "HeaderLines.h"

std::vector<HeaderLine> ParseHeaderLines(std::string_view headers) {
  std::vector<HeaderLine> lines;
  while (!headers.empty()) {
    const std::size_t end = headers.find("\r\n");
    const std::string_view line = headers.substr(0, end);
    // On a last line without CR LF, find gives npos and the rest becomes empty, which ends the
    // loop.
    headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 2);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      continue;
    }
    std::string_view value = line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') {
      value.remove_prefix(1);
    }
    lines.push_back({line.substr(0, colon), value});
  }
  return lines;
}

#include "CmdLineOption.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// Every option a launcher may write. A value ends where any of them begins,
// also the ones this program never reads, in this order.
constexpr std::array<std::string_view, 10> kEndMarkers = {
    "/x=", "/y=", "/cx=", "/cy=", "/url=", "/lock=", "/hwnd=", "/title=", "/serial=", "/reference=",
};

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
  // A prefix that runs past the end of the text compares unequal.
  return text.compare(at, prefix.size(), prefix) == 0;
}

bool IsEndMarkerAt(std::string_view text, std::size_t at) {
  return std::any_of(kEndMarkers.begin(), kEndMarkers.end(),
                     [&](std::string_view marker) { return StartsWith(text, at, marker); });
}

std::size_t FindKey(std::string_view text, std::string_view key) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '/' && StartsWith(text, i, key)) {
      return i;
    }
  }
  return std::string_view::npos;
}

std::size_t FindValueEnd(std::string_view text, std::size_t start) {
  for (std::size_t p = start; p < text.size(); ++p) {
    if (text[p] == '/' && IsEndMarkerAt(text, p)) {
      return p;
    }
  }
  return text.size();
}

}  // namespace

void GetCmdLineOption(const char* cmdLine, const char* name, std::string& value) {
  value.clear();
  const std::string key = std::string("/") + (name == nullptr ? "" : name) + "=";
  if (cmdLine == nullptr) {
    return;
  }
  const std::string_view text(cmdLine, std::strlen(cmdLine));
  const std::size_t found = FindKey(text, key);
  if (found == std::string_view::npos) {
    return;
  }
  const std::size_t start = found + key.size();
  std::size_t end = FindValueEnd(text, start);
  if (end == start) {
    return;
  }
  if (text[end - 1] == ' ') {
    --end;
  }
  value.assign(text.substr(start, end - start));
}

// Feeds arbitrary argument vectors through the whole path a launcher's
// command line takes: the join into the raw text, the option scanner, the
// launch request and the framework's argument splitter. It aborts when a
// result breaks what launchers rely on. The input's NUL bytes separate the
// arguments, as they do in a real argument vector.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "CmdLineOption.h"
#include "LaunchRequest.h"
#include "core/ArgumentSplitter.h"
#include "core/RawCommandLine.h"

namespace {

constexpr std::array<std::string_view, 10> kMarkers = {
    "/x=", "/y=", "/cx=", "/cy=", "/url=", "/lock=", "/hwnd=", "/title=", "/serial=", "/reference=",
};
constexpr std::size_t kLongestExactHandle = 9;  // digits that always fit in 32 bits

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool MarkerAt(std::string_view text, std::size_t at) {
  return std::ranges::any_of(
      kMarkers, [&](std::string_view marker) { return text.substr(at).starts_with(marker); });
}

std::vector<std::string> ArgumentsOf(std::string_view bytes) {
  std::vector<std::string> arguments = {"quorvel"};
  std::size_t from = 0;
  for (std::size_t nul = bytes.find('\0'); nul != std::string_view::npos;
       nul = bytes.find('\0', from)) {
    arguments.emplace_back(bytes.substr(from, nul - from));
    from = nul + 1;
  }
  arguments.emplace_back(bytes.substr(from));
  return arguments;
}

std::string Join(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv;
  argv.reserve(arguments.size());
  for (const std::string& argument : arguments) {
    argv.push_back(argument.c_str());
  }
  return JoinArguments(static_cast<int>(argv.size()), argv.data());
}

// Each argument stands in the text at its place, one space after the last.
void CheckJoin(const std::vector<std::string>& arguments, const std::string& text) {
  std::size_t at = 0;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (i > 1) {
      Require(text[at] == ' ');
      ++at;
    }
    Require(text.compare(at, arguments[i].size(), arguments[i]) == 0);
    at += arguments[i].size();
  }
  Require(at == text.size());
}

// The value starts right after the first key and ends at the first marker
// or at the end, less one trailing space: exactly what follows it in the
// text must say so.
void CheckOption(std::string_view text, const char* name) {
  std::string value;
  GetCmdLineOption(std::string(text).c_str(), name, value);
  const std::string key = std::string("/") + name + "=";
  const std::size_t found = text.find(key);
  if (found == std::string_view::npos) {
    Require(value.empty());
    return;
  }
  const std::size_t start = found + key.size();
  Require(text.substr(start).starts_with(value));
  for (std::size_t p = start; p < start + value.size(); ++p) {
    Require(!MarkerAt(text, p));
  }
  const std::size_t end = start + value.size();
  const bool droppedSpace = end < text.size() && text[end] == ' ';
  const std::size_t boundary = droppedSpace ? end + 1 : end;
  Require(boundary == text.size() || MarkerAt(text, boundary));
  Require(droppedSpace || value.empty() || value.back() != ' ');
}

std::string Option(std::string_view text, const char* name) {
  std::string value;
  GetCmdLineOption(std::string(text).c_str(), name, value);
  return value;
}

HWND ExpectedHandle(const std::string& handleText) {
  unsigned int handle = 0;
  // NOLINTNEXTLINE(cert-err34-c): the conversion the launch rules name, failures included.
  if (handleText.empty() || std::sscanf(handleText.c_str(), "%u", &handle) != 1) {
    return 0;
  }
  return handle;
}

void CheckRequest(const std::string& text) {
  const std::string handleText = Option(text, "hwnd");
  const std::string serial = Option(text, "serial");
  const std::string reference = Option(text, "reference");
  g_hNotifyWnd = 0;
  g_strPostData.clear();
  BuildLaunchRequest(text.c_str());

  Require(g_hNotifyWnd == ExpectedHandle(handleText));
  const bool plainDecimal = !handleText.empty() && handleText.size() <= kLongestExactHandle &&
                            handleText.find_first_not_of("0123456789") == std::string::npos;
  Require(!plainDecimal || g_hNotifyWnd == std::stoul(handleText));

  if (!serial.empty()) {
    Require(g_strPostData == "serial=" + serial);
  } else if (!reference.empty()) {
    Require(g_strPostData == "reference=" + reference);
  } else {
    Require(g_strPostData.empty());
  }
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (!IsBlank(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) {
    words.push_back(std::move(word));
  }
  return words;
}

// The inverse of the run-time's rules: a piece quoted this way splits back
// into itself.
std::string Quote(const std::string& piece) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : piece) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

void CheckSplitter(const std::vector<std::string>& arguments, const std::string& text) {
  const std::vector<std::string> pieces = SplitCommandLine(text);
  if (text.find_first_of("\"\\") == std::string::npos) {
    Require(pieces == SplitAtBlanks(text));
  }
  std::string requoted;
  for (const std::string& piece : pieces) {
    requoted += Quote(piece) + " ";
  }
  Require(SplitCommandLine(requoted) == pieces);

  // A launcher that passes plain words sees the framework get them as given.
  bool plainWords = arguments.size() > 1;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    plainWords = plainWords && !arguments[i].empty() &&
                 arguments[i].find_first_of(" \t\"\\") == std::string::npos;
  }
  if (plainWords) {
    Require(pieces == std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments =
      ArgumentsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string text = Join(arguments);
  CheckJoin(arguments, text);
  for (const char* name : {"hwnd", "serial", "reference", "title"}) {
    CheckOption(text, name);
  }
  CheckRequest(text);
  CheckSplitter(arguments, text);
  return 0;
}

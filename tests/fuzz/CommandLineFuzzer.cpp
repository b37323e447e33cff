// Feeds arbitrary argument vectors through the whole path a launcher's
// command line takes: the join into the raw text, the option scanner, the
// launch request and the split into the framework's arguments. It aborts when a
// result breaks what launchers rely on or is not what the launch rules give.
// The input's NUL bytes separate the arguments, as they do in a real
// argument vector.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "CmdLineOption.h"
#include "LaunchRequest.h"
#include "LaunchRules.h"
#include "core/ArgumentSplitter.h"
#include "core/RawCommandLine.h"

namespace {

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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

// The scanner and the launch request give what the launch rules give the
// joined text.
void CheckOptionsAndRequest(const std::string& text) {
  for (const char* name : {"hwnd", "serial", "reference", "title"}) {
    std::string value;
    GetCmdLineOption(text.c_str(), name, value);
    Require(value == launch_rules::OptionValue(text, name));
  }
  g_hNotifyWnd = 0;
  g_strPostData.clear();
  BuildLaunchRequest(text.c_str());
  Require(launch_rules::RequestOf(text) == launch_rules::Request{g_hNotifyWnd, g_strPostData});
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
  CheckOptionsAndRequest(text);
  CheckSplitter(arguments, text);
  return 0;
}

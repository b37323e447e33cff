#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The commands on quorvel-launch's standard input, split into lines as the
// bytes come. A line is held until its newline and never grows past
// kMaxCommandLength: a longer one is dropped whole, up to its newline, so
// that a caller's runaway output neither fills the tool's memory nor its
// error messages.
inline constexpr std::size_t kMaxCommandLength = 64;

struct CommandLine {
  std::string text;
  bool tooLong = false;  // then text is the line's first kMaxCommandLength bytes

  bool operator==(const CommandLine&) const = default;
};

class CommandLines {
 public:
  // The lines that `bytes` completes, in order; a line too long is given
  // once, when its newline comes.
  std::vector<CommandLine> Take(std::string_view bytes);

 private:
  std::string pending_;
  bool tooLong_ = false;
};

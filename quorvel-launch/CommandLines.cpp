/*
 * An unfinished line and its too-long mark carry over between calls of Take.
 */
#include "CommandLines.h"

#include <utility>

std::vector<CommandLine> CommandLines::Take(std::string_view bytes) {
  std::vector<CommandLine> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    // Cannot wrap, as pending_ never exceeds the limit: 60 bytes held leave room for 4.
    const std::size_t room = kMaxCommandLength - pending_.size();
    pending_.append(piece.substr(0, room));
    tooLong_ = tooLong_ || piece.size() > room;
    if (end == std::string_view::npos) {
      break;
    }
    lines.push_back({std::move(pending_), tooLong_});
    pending_.clear();
    tooLong_ = false;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

#include "LaunchRules.h"

#include <algorithm>
#include <limits>

namespace launch_rules {

namespace {

std::string KeyOf(std::string_view name) { return "/" + std::string(name) + "="; }

// Where the first marker at or after `from` begins, or the end of the text.
std::size_t NextMarker(std::string_view text, std::size_t from) {
  std::size_t next = text.size();
  for (const std::string_view name : kOptionNames) {
    next = std::min(next, text.find(KeyOf(name), from));
  }
  return next;
}

// A run of decimal digits as a number; nothing when it does not fit in the
// 64 bits of strtoul's result.
std::optional<std::uint64_t> MagnitudeOf(std::string_view digits) {
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t magnitude = 0;
  for (const char digit : digits) {
    const auto value = static_cast<std::uint64_t>(digit - '0');
    if (magnitude > (kLargest - value) / 10) {
      return std::nullopt;
    }
    magnitude = magnitude * 10 + value;
  }
  return magnitude;
}

}  // namespace

std::string OptionValue(std::string_view text, std::string_view name) {
  const std::string key = KeyOf(name);
  const std::size_t found = text.find(key);
  if (found == std::string_view::npos) {
    return {};
  }
  const std::size_t start = found + key.size();
  std::string_view value = text.substr(start, NextMarker(text, start) - start);
  if (value.ends_with(' ')) {
    value.remove_suffix(1);
  }
  return std::string(value);
}

std::optional<std::uint32_t> HandleOf(std::string_view handleText) {
  std::size_t at = std::min(handleText.find_first_not_of(" \t\n\v\f\r"), handleText.size());
  const bool negative = at < handleText.size() && handleText[at] == '-';
  if (at < handleText.size() && (handleText[at] == '+' || negative)) {
    ++at;
  }
  const std::size_t end =
      std::min(handleText.find_first_not_of("0123456789", at), handleText.size());
  if (end == at) {
    return std::nullopt;
  }
  // strtoul gives its largest value for a magnitude that does not fit, and
  // negates any other in its own unsigned type.
  const std::optional<std::uint64_t> magnitude = MagnitudeOf(handleText.substr(at, end - at));
  const std::uint64_t value = !magnitude ? std::numeric_limits<std::uint64_t>::max()
                              : negative ? 0 - *magnitude
                                         : *magnitude;
  return static_cast<std::uint32_t>(value);
}

Request RequestOf(std::string_view text) {
  Request request;
  request.handle = HandleOf(OptionValue(text, "hwnd")).value_or(0);
  for (const std::string_view name : {"serial", "reference"}) {
    if (std::string value = OptionValue(text, name); !value.empty()) {
      request.body = std::string(name) + "=" + value;
      break;
    }
  }
  return request;
}

}  // namespace launch_rules

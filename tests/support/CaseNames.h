#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

// A parameterised case's test name: its row number in the table and the
// letters and digits of `description`, every other run of bytes one "_". The
// same in every build, so that a failing row can be named and run alone.
inline std::string CaseName(std::size_t row, std::string_view description) {
  constexpr std::size_t kLongest = 48;
  const auto isLetterOrDigit = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  std::string name = std::to_string(row) + "_";
  for (const char c : description.substr(0, kLongest)) {
    if (isLetterOrDigit(c)) {
      name += c;
    } else if (name.back() != '_') {
      name += '_';
    }
  }
  if (name.back() != '_') {
    return name;
  }
  // Nothing readable: the bytes in hex, since a name of digits alone would be
  // taken for the row number and replaced by a dump of the case.
  constexpr std::string_view kHex = "0123456789ABCDEF";
  if (name.size() == std::to_string(row).size() + 1) {
    name += description.empty() ? "empty" : "";
    for (const char c : description.substr(0, kLongest)) {
      const auto byte = static_cast<unsigned char>(c);
      name += std::string("x") + kHex[byte >> 4U] + kHex[byte & 0xFU];
    }
    return name;
  }
  name.pop_back();
  return name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P: `describe` says in a few
// words, from the case's own fields, which case a row is.
template <typename Case, typename Describe>
auto NamedBy(Describe describe) {
  return [describe](const testing::TestParamInfo<Case>& info) {
    return CaseName(info.index, describe(info.param));
  };
}

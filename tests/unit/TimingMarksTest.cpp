#include "core/TimingMarks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

struct MarkCase {
  const char* value;  // the variable's value; nullptr: unset
  std::int64_t nanoseconds;
  std::optional<std::string> line;
};

// Marks are written only when asked for, and their moments keep the
// milliseconds' leading zeros, so that a benchmark reads them back exactly.
const MarkCase kMarkCases[] = {
    {nullptr, 1'234'567'890, std::nullopt},
    {"", 1'234'567'890, std::nullopt},
    {"0", 1'234'567'890, std::nullopt},
    {"yes", 1'234'567'890, std::nullopt},
    {"1 ", 1'234'567'890, std::nullopt},
    {"1", 1'234'567'890, "timing mark: request 1234.567\n"},
    {"1", 5'004'999, "timing mark: request 5.004\n"},
    {"1", 86'400'000'000'000, "timing mark: request 86400000.000\n"},
};

TEST(TimingMarks, WrittenOnlyWhenAskedForWithTheMomentInMilliseconds) {
  for (const MarkCase& markCase : kMarkCases) {
    EXPECT_EQ(TimingMarkLine(markCase.value, "request", markCase.nanoseconds), markCase.line)
        << "value " << (markCase.value != nullptr ? markCase.value : "(unset)") << " at "
        << markCase.nanoseconds;
  }
}

}  // namespace

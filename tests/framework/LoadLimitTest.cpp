#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "CaseNames.h"
#include "LoadWatchdog.h"

namespace {

using std::chrono::seconds;

// The limit is the launcher guide's 30 s; only a whole number of seconds
// above 0 takes its place.
struct LimitCase {
  const char* description;
  const char* value;  // the variable's value; null: unset
  seconds limit;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.description; }

class LoadLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(LoadLimitTest, TheVariableSetsTheLimitOnlyWhenItIsAPositiveNumber) {
  EXPECT_EQ(LoadWatchdog::LimitFrom(GetParam().value), GetParam().limit);
}

const LimitCase kLimitCases[] = {
    {"unset", nullptr, seconds(30)},
    {"a few seconds", "4", seconds(4)},
    {"more than the default", "90", seconds(90)},
    {"empty", "", seconds(30)},
    {"zero", "0", seconds(30)},
    {"negative", "-5", seconds(30)},
    {"a fraction", "2.5", seconds(30)},
    {"a word", "soon", seconds(30)},
};
INSTANTIATE_TEST_SUITE_P(Table, LoadLimitTest, testing::ValuesIn(kLimitCases),
                         NamedBy<LimitCase>([](const LimitCase& c) { return c.description; }));

}  // namespace

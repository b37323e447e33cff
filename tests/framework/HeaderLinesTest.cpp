/*
 * Checks how a block of header text is cut into names and values. Each row's text goes through
 * ParseHeaderLines, and the result is turned into plain string pairs that are compared in order
 * with the expected ones.
 */
#include "HeaderLines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct HeaderCase {
  const char* name;
  std::string_view headers;
  Pairs lines;
};

// String pairs already have the equality and printing gtest needs, so HeaderLine has to offer
// neither.
Pairs AsPairs(const std::vector<HeaderLine>& lines) {
  Pairs pairs;
  for (const HeaderLine& line : lines) {
    pairs.emplace_back(line.name, line.value);
  }
  return pairs;
}

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class HeaderLinesTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderLinesTest, EachLineBecomesOneNameAndValue) {
  EXPECT_EQ(AsPairs(ParseHeaderLines(GetParam().headers)), GetParam().lines);
}

// Just one blank after the colon is dropped: two blanks, a 2 and a blank leave " 2 ". A lone line
// feed stays inside the value.
const HeaderCase kHeaderCases[] = {
    {"FormContentType",
     "Content-Type: application/x-www-form-urlencoded\r\n",
     {{"Content-Type", "application/x-www-form-urlencoded"}}},
    {"None", "", {}},
    {"LastLineWithoutItsEnd", "A: 1\r\nB: 2", {{"A", "1"}, {"B", "2"}}},
    {"NoBlankAfterTheColon", "A:1\r\n", {{"A", "1"}}},
    {"OnlyOneBlankGoes", "A:  2 \r\n", {{"A", " 2 "}}},
    {"EmptyValue", "A:\r\n", {{"A", ""}}},
    {"TheFirstColonEndsTheName", "Referer: https://x/\r\n", {{"Referer", "https://x/"}}},
    {"LinesWithoutAColonAreSkipped", "junk\r\n\r\nB: 2\r\n", {{"B", "2"}}},
    {"OnlyCrLfEndsALine", "A: 1\nB: 2\r\n", {{"A", "1\nB: 2"}}},
};
INSTANTIATE_TEST_SUITE_P(Table, HeaderLinesTest, testing::ValuesIn(kHeaderCases),
                         [](const testing::TestParamInfo<HeaderCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

}  // namespace

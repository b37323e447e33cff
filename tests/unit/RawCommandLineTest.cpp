/*
 * Checks the joining of argv into one raw command line and the erasing of the arguments
 * afterwards. JoinArguments() leaves out the program's name and puts one space between the rest,
 * without quoting or escaping; EraseArguments() overwrites the argument bytes in place, so the
 * text has to be joined first.
 */
#include "core/RawCommandLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CaseNames.h"

namespace {

struct JoinCase {
  std::vector<const char*> argv;
  std::string expected;
};

class JoinArgumentsTest : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinArgumentsTest, JoinsWithSingleSpacesExactly) {
  const auto& argv = GetParam().argv;
  EXPECT_EQ(JoinArguments(static_cast<int>(argv.size()), argv.data()), GetParam().expected);
}

// An empty argument keeps its separator: "a", "", "b" gives two spaces between the letters, and
// two empty arguments alone give one space.
std::vector<JoinCase> Cases() {
  return {
      {{"quorvel"}, ""},
      {{"quorvel", "/hwnd=1312"}, "/hwnd=1312"},
      {{"quorvel", "/hwnd=1312", "/serial=AB12CD"}, "/hwnd=1312 /serial=AB12CD"},
      {{"quorvel", "/serial=A B"}, "/serial=A B"},
      {{"quorvel", "a", "", "b"}, "a  b"},
      {{"quorvel", ""}, ""},
      {{"quorvel", "", ""}, " "},
      {{"quorvel", R"("q")", R"(x\"y)"}, R"("q" x\"y)"},
      {{"quorvel", " lead", "trail "}, " lead trail "},
  };
}

// Named by the arguments after the program's name.
INSTANTIATE_TEST_SUITE_P(Table, JoinArgumentsTest, testing::ValuesIn(Cases()),
                         NamedBy<JoinCase>([](const JoinCase& c) {
                           std::string arguments;
                           // Spelling out empty arguments keeps the names of the rows with none,
                           // one and two of them apart.
                           for (std::size_t i = 1; i < c.argv.size(); ++i) {
                             arguments +=
                                 *c.argv[i] == '\0' ? " empty" : std::string(" ") + c.argv[i];
                           }
                           return arguments;
                         }));

// The arguments as the kernel lays them out, one after another, each ended
// by its NUL: after the erasure only the program's name is left to read.
TEST(EraseArgumentsTest, LeavesOnlyTheProgramsNameInTheArgumentArea) {
  // The explicit length keeps the embedded NULs, at which a plain C string would end: 8 + 8 + 15 +
  // 1 + 3 = 35 bytes.
  std::string area("quorvel\0/hwnd=7\0/serial=AB12CD\0\0-x\0", 35);
  std::vector<char*> argv;
  // Steps over a string and its NUL, so the empty argument advances by one byte and still gets its
  // own pointer.
  for (std::size_t at = 0; at < area.size(); at += std::strlen(&area[at]) + 1) {
    argv.push_back(&area[at]);
  }
  ASSERT_EQ(argv.size(), 5U);
  const std::string text = JoinArguments(static_cast<int>(argv.size()), argv.data());
  EraseArguments(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(text, "/hwnd=7 /serial=AB12CD  -x");
  // The name's 7 bytes stay and the other 28 are NUL, separators included.
  EXPECT_EQ(area, std::string("quorvel") + std::string(area.size() - 7, '\0'));
}

}  // namespace

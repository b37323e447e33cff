#include "core/RawCommandLine.h"

#include <gtest/gtest.h>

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
                           for (std::size_t i = 1; i < c.argv.size(); ++i) {
                             arguments +=
                                 *c.argv[i] == '\0' ? " empty" : std::string(" ") + c.argv[i];
                           }
                           return arguments;
                         }));

}  // namespace

/*
 * Checks two separate steps of reading a command line: splitting one string into arguments, and
 * feeding parameters one at a time to a CCommandLineInfo. Both run from tables whose rows also
 * supply the test names. The second table does not take the splitter's output; its rows state each
 * text and whether it is a flag, so a fault in one step cannot hide in the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "CommandLineInfo.h"
#include "core/ArgumentSplitter.h"

namespace {

struct SplitCase {
  const char* commandLine;
  std::vector<std::string> arguments;
};

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, FollowsTheCRunTimeRules) {
  EXPECT_EQ(SplitCommandLine(GetParam().commandLine), GetParam().arguments)
      << GetParam().commandLine;
}

std::vector<SplitCase> SplitCases() {
  // Blanks alone give no argument, but an empty pair of quotes gives an empty one. A backslash is
  // plain unless a run of them meets a quote: then each two give one, and an odd one left makes
  // the quote literal. Two before a quote thus give one backslash and open a quoted part, while
  // three give a backslash and a literal quote.
  return {
      {"", {}},
      {"   \t ", {}},
      {"/hwnd=1312 /serial=AB12CD", {"/hwnd=1312", "/serial=AB12CD"}},
      {"/serial=AB CD", {"/serial=AB", "CD"}},
      {" \ta \t b ", {"a", "b"}},
      {R"("/serial=AB CD" x)", {"/serial=AB CD", "x"}},
      {R"(a"b c"d)", {"ab cd"}},
      {R"("")", {""}},
      {R"("" x)", {"", "x"}},
      {R"("a""b")", {"a\"b"}},
      {R"("unterminated quote)", {"unterminated quote"}},
      {R"(a\b)", {R"(a\b)"}},
      {R"(a\\b)", {R"(a\\b)"}},
      {R"(a\"b)", {"a\"b"}},
      {R"(a\\"b c")", {R"(a\b c)"}},
      {R"(a\\\"b)", {R"(a\"b)"}},
      {R"("a\\" b)", {R"(a\)", "b"}},
      {R"(trailing\)", {R"(trailing\)"}},
  };
}
INSTANTIATE_TEST_SUITE_P(Table, SplitCommandLineTest, testing::ValuesIn(SplitCases()),
                         NamedBy<SplitCase>([](const SplitCase& c) { return c.commandLine; }));

struct ParseCase {
  std::vector<std::pair<const char*, bool>> params;  // text, is a flag
  CCommandLineInfo::ShellCommand command;
  const char* fileName;
};

class CommandLineInfoTest : public testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineInfoTest, KnowsTheDdeFlagAndTheFirstDocumentOnly) {
  CCommandLineInfo info;
  for (const auto& [text, isFlag] : GetParam().params) {
    // The last argument stays FALSE even for a row's final parameter, so the expectations must
    // hold without a parameter marked as the last.
    info.ParseParam(text, isFlag ? TRUE : FALSE, FALSE);
  }
  EXPECT_EQ(info.m_nShellCommand, GetParam().command);
  EXPECT_EQ(info.m_strFileName, GetParam().fileName);
}

std::vector<ParseCase> ParseCases() {
  return {
      {{}, CCommandLineInfo::FileNew, ""},
      {{{"hwnd=1312", true}, {"serial=AB12CD", true}}, CCommandLineInfo::FileNew, ""},
      {{{"serial=AB", true}, {"CD", false}}, CCommandLineInfo::FileOpen, "CD"},
      {{{"first", false}, {"second", false}}, CCommandLineInfo::FileOpen, "first"},
      {{{"dde", true}}, CCommandLineInfo::FileDDE, ""},
      {{{"unknown", true}}, CCommandLineInfo::FileNew, ""},
  };
}
// Named by the parameters, flags with their "/".
INSTANTIATE_TEST_SUITE_P(Table, CommandLineInfoTest, testing::ValuesIn(ParseCases()),
                         NamedBy<ParseCase>([](const ParseCase& c) {
                           std::string params;
                           for (const auto& [text, isFlag] : c.params) {
                             // A flag's text is stored without its slash, so the name puts it
                             // back.
                             params += std::string(isFlag ? " /" : " ") + text;
                           }
                           return params;
                         }));

}  // namespace

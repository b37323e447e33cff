/*
 * Feeds byte chunks, as separate reads would deliver them, through one CommandLines object and
 * compares the lines it hands back with a table. A row's chunks go to Take() one at a time and the
 * results are gathered in order, so a row checks the joined outcome and not which chunk released a
 * line. The rows cover lines split over reads, a missing newline, an empty line and the length
 * cap.
 */
#include "CommandLines.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"

// For gtest's messages, found beside the type.
void PrintTo(const CommandLine& line, std::ostream* out) {
  *out << '"' << line.text.substr(0, kMaxCommandLength) << '"'
       << (line.tooLong ? " (too long)" : "");
}

namespace {

// What the caller wrote, in the pieces read() gave, and the lines the tool
// takes from it (tooLong rows hold the line's first kMaxCommandLength bytes).
struct LinesCase {
  const char* name;
  std::vector<std::string> chunks;
  std::vector<CommandLine> lines;
};

const std::string kLongest(kMaxCommandLength, 'x');
// Fills the cap exactly and has no newline, so two in a row make one line of twice the cap, of
// which a single copy comes back with tooLong set.
const std::string kHead(kMaxCommandLength, 'y');
const std::string kTenMegabytes(std::size_t{10} * 1024 * 1024, 'y');

class CommandLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(CommandLinesTest, SplitsAndCaps) {
  // One object serves the whole row, because an unfinished line has to survive between calls:
  // "ex", "i" and "t\n" must yield a single "exit".
  CommandLines lines;
  std::vector<CommandLine> taken;
  for (const std::string& chunk : GetParam().chunks) {
    for (CommandLine& line : lines.Take(chunk)) {
      taken.push_back(std::move(line));
    }
  }
  EXPECT_EQ(taken, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLinesTest,
    testing::Values(
        LinesCase{"two in one read", {"exit\nclose\n"}, {{"exit", false}, {"close", false}}},
        LinesCase{"one over three reads", {"ex", "i", "t\n"}, {{"exit", false}}},
        LinesCase{"no newline yet", {"exit"}, {}},
        LinesCase{"an empty line", {"\n"}, {{"", false}}},
        LinesCase{"the longest line", {kLongest + "\n"}, {{kLongest, false}}},
        LinesCase{"one byte longer", {kLongest + "x\nexit\n"}, {{kLongest, true}, {"exit", false}}},
        LinesCase{
            "too long over reads", {kHead, kHead, "\nexit\n"}, {{kHead, true}, {"exit", false}}},
        LinesCase{"ten megabytes, then a command",
                  {kTenMegabytes, kTenMegabytes, "\nexit\n"},
                  {{kHead, true}, {"exit", false}}}),
    NamedBy<LinesCase>([](const LinesCase& c) { return c.name; }));

}  // namespace

/*
 * Checks the exit status chosen from the first closing reason, and the report lines in plain text
 * and JSON. Both tests walk a local table; the second turns a row's key into a call of the
 * matching line function and makes it once per format, so both forms are held to the same numbers.
 */
#include "LaunchReport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <optional>
#include <string>

namespace {

// A wait status as waitpid() reports an exit with `code`, or an end by `signal`.
int Exited(int code) { return code << 8; }
// A signal sits in the low bits of the status, where an exit leaves zeros: SIGTERM gives 15, while
// Exited(1) gives 256.
int Signalled(int signal) { return signal; }

struct StatusCase {
  // No reason is distinct from reason 0: the table expects 20 for the one and 10 for the other.
  std::optional<std::uint32_t> reason;
  int status;
};

// The statuses as the launcher guide's table gives them to callers.
TEST(LaunchReportTest, EachFirstReasonHasTheGuidesStatus) {
  // Reasons past 2 share status 19, from 3 up to the largest 32-bit value.
  const StatusCase cases[] = {
      {0, 10}, {1, 11}, {2, 12}, {3, 19}, {4294967295U, 19}, {std::nullopt, 20},
  };
  for (const StatusCase& c : cases) {
    EXPECT_EQ(ExitStatusFor(c.reason), c.status) << (c.reason ? std::to_string(*c.reason) : "none");
  }
}

struct LineCase {
  std::string line;
  std::string text;
  std::string json;
};

TEST(LaunchReportTest, LinesInBothForms) {
  const LineCase cases[] = {
      {"ready", "ready frame=4194310 view=4194325",
       R"({"event":"ready","frame":4194310,"view":4194325})"},
      {"closing", "closing reason=4294967295", R"({"event":"closing","reason":4294967295})"},
      {"exited", "exited status=1", R"({"event":"exited","status":1})"},
      {"signalled", "exited signal=15", R"({"event":"exited","signal":15})"},
  };
  const auto line = [](const std::string& which, ReportFormat format) {
    if (which == "ready") {
      return ReadyLine(4194310, 4194325, format);
    }
    if (which == "closing") {
      return ClosingLine(4294967295U, format);
    }
    return ExitedLine(which == "exited" ? Exited(1) : Signalled(SIGTERM), format);
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(line(c.line, ReportFormat::Text), c.text);
    EXPECT_EQ(line(c.line, ReportFormat::Json), c.json);
  }
}

}  // namespace

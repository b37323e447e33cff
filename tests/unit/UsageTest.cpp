#include "Usage.h"

#include <gtest/gtest.h>

namespace {

struct UsageCase {
  const char* cmdLine;
  bool asks;
};

const UsageCase kCases[] = {
    {nullptr, false},
    {"", false},
    {"--help", true},
    {"/hwnd=7 /serial=AB12CD --help", true},
    {"--help /serial=AB12CD", true},
    {"/serial=--help", false},  // a value, not a word of its own
    {"--helpful", false},       // another flag, ignored as the framework ignores it
    {"-help", false},           // the same
    {"/serial=AB --help-me", false},
};

TEST(Usage, OnlyTheWordHelpAsksForIt) {
  for (const UsageCase& usageCase : kCases) {
    EXPECT_EQ(AsksForUsage(usageCase.cmdLine), usageCase.asks)
        << (usageCase.cmdLine != nullptr ? usageCase.cmdLine : "(null)");
  }
}

}  // namespace

/*
 * Feeds raw Motif hint lists through MotifHintsWithoutSizing and compares whole lists, so that a
 * changed unrelated field fails too.
 */
#include "x11/MotifHints.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Longs = std::vector<std::uint32_t>;

// In a plain list the sizing bits are cleared: functions 0x3e without 0x12 is 0x2c. In a list with
// the "all" bit they are set instead, since it names what is left out: 0x1 becomes 0x13.
struct MotifCase {
  std::string what;
  Longs hints;
  Longs expected;
};

// flags, functions, decorations, input mode, status.
const std::vector<MotifCase> kMotifCases = {
    {"Qt's frame: resize function and handle go, the rest stays",
     {0x3, 0x2e, 0x3e, 0, 0},
     {0x3, 0x2c, 0x3a, 0, 0}},
    {"maximise function and button go too", {0x3, 0x3e, 0x7e, 0, 0}, {0x3, 0x2c, 0x3a, 0, 0}},
    {"hints without sizing stay as they are", {0x3, 0x2c, 0x3a, 1, 0}, {0x3, 0x2c, 0x3a, 1, 0}},
    {"\"all\" lists what is left out", {0x3, 0x1, 0x1, 0, 0}, {0x3, 0x13, 0x45, 0, 0}},
    {"lists the flags leave out become all but sizing",
     {0x0, 0x2c, 0x3a, 0, 0},
     {0x3, 0x13, 0x45, 0, 0}},
    {"a missing property is none", {}, {0x3, 0x13, 0x45, 0, 0}},
    {"a short one is filled up", {0x2, 0x0, 0x3e}, {0x3, 0x13, 0x3a, 0, 0}},
};

TEST(MotifHints, OfferNeitherResizingNorMaximising) {
  for (const MotifCase& c : kMotifCases) {
    EXPECT_EQ(MotifHintsWithoutSizing(c.hints), c.expected) << c.what;
  }
}

}  // namespace

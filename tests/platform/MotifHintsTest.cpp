#include "x11/MotifHints.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Longs = std::vector<std::uint32_t>;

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

// WM_NORMAL_HINTS: flags, x, y, width, height, min w/h, max w/h, ...
Longs SizeHints(std::uint32_t flags, std::uint32_t minW, std::uint32_t minH, std::uint32_t maxW,
                std::uint32_t maxH) {
  Longs hints(18, 0);
  hints[0] = flags;
  hints[5] = minW;
  hints[6] = minH;
  hints[7] = maxW;
  hints[8] = maxH;
  return hints;
}

TEST(MotifHints, OnlyEqualMinimumAndMaximumFixTheSize) {
  constexpr std::uint32_t kMinAndMax = 0x30;
  EXPECT_TRUE(SizeHintsFixTheSize(SizeHints(kMinAndMax, 525, 664, 525, 664)));
  EXPECT_TRUE(SizeHintsFixTheSize(SizeHints(kMinAndMax | 0x3, 525, 664, 525, 664)));
  EXPECT_FALSE(SizeHintsFixTheSize(SizeHints(kMinAndMax, 525, 600, 525, 664)));
  EXPECT_FALSE(SizeHintsFixTheSize(SizeHints(kMinAndMax, 500, 664, 525, 664)));
  EXPECT_FALSE(SizeHintsFixTheSize(SizeHints(0x10, 525, 664, 525, 664)));
  EXPECT_FALSE(SizeHintsFixTheSize(SizeHints(0x20, 525, 664, 525, 664)));
  EXPECT_FALSE(SizeHintsFixTheSize(Longs(8, 0)));
}

}  // namespace

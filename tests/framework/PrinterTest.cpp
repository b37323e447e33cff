#include <gtest/gtest.h>

#include <QPrinter>

#include "TestClasses.h"

namespace {

// Below this a printed page shows the dots of a picture of it.
constexpr int kLeastPrinterDpi = 300;

TEST(PrinterTest, PrintsAtThePrintersResolutionNotTheScreens) {
  EXPECT_GE(theTestApp.Printer().resolution(), kLeastPrinterDpi);
}

}  // namespace

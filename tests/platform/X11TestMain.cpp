// Runs the X11 tests on an X server of their own: each test process starts an
// Xvfb, runs its Qt application on it through the xcb platform, and ends it.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <exception>
#include <iostream>

#include "XvfbDisplay.h"

namespace {

int RunOnOwnDisplay(int argc, char** argv) {
  const XvfbDisplay display;
  setenv("DISPLAY", display.Name().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  const QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();
  }
  try {
    return RunOnOwnDisplay(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return EXIT_FAILURE;
  }
}

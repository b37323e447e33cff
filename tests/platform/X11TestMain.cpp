// Runs X11 tests on an X server of their own: each test process starts an
// Xvfb, with --openbox also openbox on it, runs its Qt application there
// through the xcb platform, and ends them.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>

#include "TestOpenbox.h"
#include "XvfbDisplay.h"

namespace {

constexpr const char* kOpenbox = "--openbox";

int RunOnOwnDisplay(int argc, char** argv) {
  const XvfbDisplay display;
  std::optional<TestOpenbox> openbox;
  if (std::any_of(argv + 1, argv + argc,
                  [](const char* argument) { return std::strcmp(argument, kOpenbox) == 0; })) {
    openbox.emplace(display.Name());
  }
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

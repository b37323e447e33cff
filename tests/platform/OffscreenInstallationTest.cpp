// Where Qt does not run on X (the offscreen platform of unit tests), there is
// no launcher to reach and nothing to install.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <array>

#include "qt-x11/XcbTransportInstallation.h"

namespace {

TEST(OffscreenInstallationTest, InstallsNothingOffX11) {
  ASSERT_EQ(qgetenv("QT_QPA_PLATFORM"), "offscreen");
  std::array<char, 16> name{"quorvel_tests"};
  std::array<char*, 2> argv{name.data(), nullptr};
  int argc = 1;
  const QGuiApplication application(argc, argv.data());
  EXPECT_EQ(InstallXcbTransport(), nullptr);
}

}  // namespace

#include "MainFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <string>

namespace {

CREATESTRUCT FrameworkDefaults() {
  CREATESTRUCT cs;
  cs.style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
  cs.lpszName = "Quorvel";
  static const MenuResource menu{128, {}};
  cs.hMenu = &menu;
  return cs;
}

// However often the framework asks, the frame comes out the same: in place,
// of its size, without a menu, with its title, and with only a caption, a
// system menu and a minimise box.
TEST(MainFrame, PreCreateWindowFixesTheWindowTheSameEveryTime) {
  CMainFrame frame;
  CREATESTRUCT once = FrameworkDefaults();
  ASSERT_TRUE(frame.PreCreateWindow(once));
  CREATESTRUCT twice = FrameworkDefaults();
  ASSERT_TRUE(frame.PreCreateWindow(twice));
  ASSERT_TRUE(frame.PreCreateWindow(twice));

  for (const CREATESTRUCT* cs : {&once, &twice}) {
    EXPECT_EQ(cs->x, 10);
    EXPECT_EQ(cs->y, 10);
    EXPECT_EQ(cs->cx, 527);
    EXPECT_EQ(cs->cy, 685);
    EXPECT_EQ(cs->hMenu, nullptr);
    EXPECT_EQ(std::string(cs->lpszName), "인증서 발급비용 납부 ");
    // 0x00CF8000 with the framework's title-prefix bit, ANDed with 0xFFCA7FFF.
    EXPECT_EQ(cs->style, 0x00CA4000U);
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

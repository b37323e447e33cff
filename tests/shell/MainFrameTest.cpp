#include "MainFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <string>

namespace {

// What the document template creates the frame with, and the same with both
// scroll bars asked for besides.
CREATESTRUCT FrameworkDefaults(DWORD extraStyle) {
  CREATESTRUCT cs;
  cs.style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE | extraStyle;
  cs.lpszName = "Quorvel";
  static const MenuResource menu{128, {}};
  cs.hMenu = &menu;
  return cs;
}

// The frame's style, bit by bit, with the original platform's numbers: a
// title bar with its close button and system menu (Alt+F4, the window
// manager's Close) and a minimise box; no sizing border or maximise box,
// since no window manager may offer to resize or maximise it; no scroll
// bars; and a title that never takes a document's name.
struct StyleBit {
  const char* what;
  DWORD bit;
  bool set;
};
constexpr StyleBit kFrameStyle[] = {
    {"caption", 0x00C00000, true},
    {"system menu", 0x00080000, true},
    {"minimise box", 0x00020000, true},
    {"sizing border", 0x00040000, false},
    {"maximise box", 0x00010000, false},
    {"vertical scroll bar", 0x00200000, false},
    {"horizontal scroll bar", 0x00100000, false},
    {"document name in the title", 0x00008000, false},
};

// However often the framework asks, the frame comes out the same: at
// (10, 10), 527 x 685, without a menu, with its title and its style.
TEST(MainFrame, PreCreateWindowFixesTheWindowTheSameEveryTime) {
  for (const DWORD extraStyle : {DWORD{0}, DWORD{0x00300000}}) {
    CMainFrame frame;
    CREATESTRUCT once = FrameworkDefaults(extraStyle);
    ASSERT_TRUE(frame.PreCreateWindow(once));
    CREATESTRUCT twice = FrameworkDefaults(extraStyle);
    ASSERT_TRUE(frame.PreCreateWindow(twice));
    ASSERT_TRUE(frame.PreCreateWindow(twice));

    for (const CREATESTRUCT* cs : {&once, &twice}) {
      EXPECT_EQ(cs->x, 10);
      EXPECT_EQ(cs->y, 10);
      EXPECT_EQ(cs->cx, 527);
      EXPECT_EQ(cs->cy, 685);
      EXPECT_EQ(cs->hMenu, nullptr);
      EXPECT_EQ(std::string(cs->lpszName), "인증서 발급비용 납부 ");
      for (const StyleBit& style : kFrameStyle) {
        EXPECT_EQ((cs->style & style.bit) != 0, style.set)
            << style.what << " in 0x" << std::hex << cs->style;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

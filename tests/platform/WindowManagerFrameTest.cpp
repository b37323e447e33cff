// What the frame helper hears of a window's frame extents on Qt's own
// connection: every change that the window manager makes, but not one that a
// read of its own has already seen. The test's X client sets the extents, as
// a window manager does.
#include "qt-x11/WindowManagerFrame.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QMargins>
#include <QTest>
#include <QWidget>

#include <vector>

#include "TestXClient.h"

namespace {

constexpr int kWatchdogMs = 20000;

TEST(WindowManagerFrame, HearsOnlyOfExtentsThatItsReadHasNotSeen) {
  TestXClient windowManager;
  QWidget widget;
  const WId window = widget.winId();
  const auto client = static_cast<xcb_window_t>(window);
  // As the main frame's geometry keeper does, each notice is answered with
  // a read of the extents.
  std::vector<QMargins> heard;
  WindowManagerFrame* reader = nullptr;
  WindowManagerFrame frame([&](WId changed) {
    if (changed == window) {
      heard.push_back(reader->FrameExtents(changed).value_or(QMargins()));
    }
  });
  reader = &frame;
  ASSERT_TRUE(frame.IsConnected());

  windowManager.SetFrameExtents(client, {1, 1, 20, 1});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.empty(); }, kWatchdogMs));
  EXPECT_EQ(heard.front(), QMargins(1, 20, 1, 1));

  // The program reads the extents before it shows its window; the notice of
  // the change that read has seen is still waiting in the queue.
  windowManager.SetFrameExtents(client, {2, 2, 22, 2});
  EXPECT_EQ(frame.FrameExtents(window), QMargins(2, 22, 2, 2));
  windowManager.SetFrameExtents(client, {3, 3, 23, 3});

  // Notices come in order: by the time the last change is heard, the one
  // before it has been passed over.
  ASSERT_TRUE(QTest::qWaitFor([&] { return heard.back() == QMargins(3, 23, 3, 3); }, kWatchdogMs));
  EXPECT_EQ(heard.size(), 2U);
}

}  // namespace

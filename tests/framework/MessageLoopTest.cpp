#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <string>

#include "AppMain.h"
#include "FrameworkFixture.h"

namespace {

// A loop that does not end within the watchdog's time fails the test rather
// than stalling the run.
int RunLoopWithWatchdog() {
  bool timedOut = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&timedOut] {
    timedOut = true;
    PostQuitMessage(-1);
  });
  watchdog.start(5000);
  const int code = AfxPumpMessages();
  EXPECT_FALSE(timedOut);
  return code;
}

TEST_F(FrameworkTest, PostedMessagesArePreTranslatedThenDispatchedUntilQuit) {
  Trace().clear();
  View()->PostMessage(WM_COMMAND, kHandledByAll);
  PostQuitMessage(7);
  View()->PostMessage(WM_COMMAND, kHandledByAll);
  EXPECT_EQ(Trace(), "");
  EXPECT_EQ(RunLoopWithWatchdog(), 7);
  // The message after WM_QUIT stays in the queue.
  EXPECT_EQ(Trace(), "view-pre frame-pre view ");
}

TEST_F(FrameworkTest, ASentMessageSkipsPreTranslation) {
  Trace().clear();
  View()->SendMessage(WM_COMMAND, kHandledByAll);
  EXPECT_EQ(Trace(), "view ");
}

// A box opened by one posted message runs its own loop, which takes the
// messages posted behind it: a quit there ends the loop at once, the box
// with it, without waiting for the box to be answered.
TEST_F(FrameworkTest, AQuitPostedBehindAMessageThatOpensABoxEndsTheLoopAtOnce) {
  TestView::boxKey = 'B';
  modals.leaveBoxesOpen = true;
  View()->PostMessage(WM_KEYDOWN, 'B');
  View()->PostMessage(WM_COMMAND, kHandledByAll);
  PostQuitMessage(3);
  EXPECT_EQ(RunLoopWithWatchdog(), 3);
  // The command behind the key is handled inside the key's box, before the
  // box goes and the key goes on.
  EXPECT_EQ(Trace(), "view-pre view-pre frame-pre view box-gone frame-pre keydown(66,0) ");
}

// Once the loop runs, closes the frame behind whatever is waiting by then,
// which ends the loop.
class FrameCloser {
 public:
  explicit FrameCloser(CWnd* frame) {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [frame] { frame->PostMessage(WM_CLOSE); });
    m_timer.start(0);
  }

 private:
  QTimer m_timer;
};

// The platform may take a view's native window away behind the framework
// (another client's request): the view then closes as on a posted close
// request, which passes its pre-translation, before the frame's close.
TEST_F(FrameworkTest, AViewWhoseNativeWindowIsTakenAwayCloses) {
  View()->GetWidget()->windowHandle()->destroy();
  const FrameCloser closer(MainFrame());
  Trace().clear();
  EXPECT_EQ(RunLoopWithWatchdog(), 0);
  EXPECT_EQ(Trace(), "view-pre frame-pre frame-pre ");
}

// Qt takes a child's native window away and gives it a new one within one
// call when it recreates the top-level window: the view stays, under its new
// handle.
TEST_F(FrameworkTest, AViewWhoseNativeWindowIsRecreatedStays) {
  QWidget* widget = View()->GetWidget();
  widget->windowHandle()->destroy();
  const auto recreated = static_cast<HWND>(widget->winId());
  EXPECT_EQ(View()->m_hWnd, recreated);
  const FrameCloser closer(MainFrame());
  Trace().clear();
  EXPECT_EQ(RunLoopWithWatchdog(), 0);
  EXPECT_EQ(Trace(), "frame-pre ");
}

TEST_F(FrameworkTest, ClosingTheMainWindowDestroysItAndEndsTheLoop) {
  MainFrame()->PostMessage(WM_CLOSE);
  EXPECT_EQ(RunLoopWithWatchdog(), 0);
  EXPECT_EQ(theTestApp.m_pMainWnd, nullptr);
}

}  // namespace

#include <QTest>
#include <QTimer>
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
  // The command behind the key is handled inside the key's box, before the key goes on.
  EXPECT_EQ(Trace(), "view-pre view-pre frame-pre view frame-pre keydown(66,0) ");
}

TEST_F(FrameworkTest, ClosingTheMainWindowDestroysItAndEndsTheLoop) {
  MainFrame()->PostMessage(WM_CLOSE);
  EXPECT_EQ(RunLoopWithWatchdog(), 0);
  EXPECT_EQ(theTestApp.m_pMainWnd, nullptr);
}

}  // namespace

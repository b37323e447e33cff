#include "ParentNotification.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "LaunchRequest.h"
#include "RecordingTransport.h"
#include "core/MessageCore.h"

namespace {

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Received&) const = default;
};

class LauncherWindow : public WindowProcedure {
 public:
  explicit LauncherWindow(HWND hwnd) : m_hwnd(hwnd) { RegisterWindow(hwnd, *this); }
  ~LauncherWindow() override { UnregisterWindow(m_hwnd); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    received.push_back({m_hwnd, message, wParam, lParam});
    return 0;
  }
  std::vector<Received> received;

 private:
  HWND m_hwnd;
};

class ParentNotificationTest : public testing::Test {
 protected:
  RecordingTransport transport;
};

// 1025 and the reasons 0, 1 and 2: the numbers launchers wait for, as the
// launcher guide gives them.
TEST_F(ParentNotificationTest, TheLauncherWindowGetsOneMessageWithTheReason) {
  const std::pair<LPARAM, LPARAM> reasons[] = {
      {NOTIFY_VIEW_CLOSE, 0}, {NOTIFY_APP_EXIT, 1}, {NOTIFY_FRAME_CLOSE, 2}};
  for (const auto& [reason, onTheWire] : reasons) {
    LauncherWindow launcher(0x00400001);
    ParentNotification notification;
    notification.Send(0x00400001, reason);
    EXPECT_EQ(launcher.received, (std::vector<Received>{{0x00400001, 1025, 0, onTheWire}}));
  }
  EXPECT_TRUE(transport.delivered.empty());
}

// The exit command or a closed view, then a close of the frame before the
// quit is taken: the launcher hears the first reason only.
TEST_F(ParentNotificationTest, OnlyTheFirstReasonIsSent) {
  LauncherWindow launcher(0x00400001);
  ParentNotification notification;
  notification.Send(0x00400001, NOTIFY_APP_EXIT);
  notification.Send(0x00400001, NOTIFY_FRAME_CLOSE);
  notification.Send(0x00400001, NOTIFY_VIEW_CLOSE);
  EXPECT_EQ(launcher.received, (std::vector<Received>{{0x00400001, 1025, 0, 1}}));
}

// The process's notification is once per process, so its whole story is one
// test: the launcher's window stays as start-up wrote it, for whatever else
// reads it.
TEST_F(ParentNotificationTest, TheProcessTellsTheLauncherOnceAndKeepsItsWindow) {
  LauncherWindow launcher(0x00400001);
  g_hNotifyWnd = 0x00400001;
  NotifyParentWindow(NOTIFY_APP_EXIT);
  EXPECT_EQ(g_hNotifyWnd, 0x00400001U);
  NotifyParentWindow(NOTIFY_FRAME_CLOSE);
  EXPECT_EQ(launcher.received, (std::vector<Received>{{0x00400001, 1025, 0, 1}}));
  g_hNotifyWnd = 0;
}

TEST_F(ParentNotificationTest, AWindowOfAnotherProcessIsSentToThroughTheTransport) {
  ParentNotification notification;
  notification.Send(1312, NOTIFY_FRAME_CLOSE);
  EXPECT_EQ(transport.delivered,
            (std::vector<DeliveredMessage>{{1312, 1025, 0, 2, RemoteTransport::Delivery::Sent}}));
}

}  // namespace

/*
 * Checks how messages are routed: a send to a window registered here runs its WindowProc() at
 * once, a post waits until TakePostedMessage() and DispatchMessageA() move it on, and a message
 * for another process goes to the transport if one is set. TracingWindow stays registered while it
 * lives and appends what it handles to the fixture's trace, so one string shows which window ran
 * and in what order. The message queue and its hook outlive a test, so the fixture clears them
 * afterwards.
 */
#include "core/MessageCore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingTransport.h"
#include "core/Messages.h"

namespace {

// A window of this process that writes each message it handles to a trace.
class TracingWindow : public WindowProcedure {
 public:
  // Only a reference to the trace is kept, so the string must outlive the window.
  TracingWindow(HWND hwnd, std::string& trace) : m_hwnd(hwnd), m_trace(trace) {
    RegisterWindow(hwnd, *this);
  }
  ~TracingWindow() override { UnregisterWindow(m_hwnd); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    m_trace += std::to_string(m_hwnd) + ":" + std::to_string(message) + "(" +
               std::to_string(wParam) + "," + std::to_string(lParam) + ") ";
    // Tells a handled message from the 0 that a missing window gives, and ties the result to the
    // message: WM_USER (1024) returns 1025.
    return static_cast<LRESULT>(message) + 1;
  }

 private:
  HWND m_hwnd;
  std::string& m_trace;
};

class MessageCoreTest : public testing::Test {
 protected:
  void TearDown() override {
    MSG leftOver;
    while (TakePostedMessage(leftOver)) {
    }
    // The posting test's hook captures a local counter by reference, so it must not stay set once
    // that test has ended.
    SetPostedMessageHook({});
  }
  std::string trace;
};

TEST_F(MessageCoreTest, ASentMessageIsHandledAtOnceAndReturnsTheResult) {
  TracingWindow window(100, trace);
  EXPECT_EQ(SendMessageA(100, WM_USER, 3, 4), LRESULT{WM_USER} + 1);
  EXPECT_EQ(trace, "100:1024(3,4) ");
  MSG msg;
  EXPECT_FALSE(TakePostedMessage(msg));
}

TEST_F(MessageCoreTest, PostedMessagesWaitInOrderUntilDispatched) {
  TracingWindow first(100, trace);
  TracingWindow second(200, trace);
  int wakeUps = 0;
  SetPostedMessageHook([&wakeUps] { ++wakeUps; });

  PostMessageA(200, WM_CLOSE, 0, 0);
  PostMessageA(100, WM_COMMAND, 57665, 0);
  // Handle 0 names no window, so dispatching this message traces nothing; the "quit " in the
  // expected text is added by the loop below.
  PostMessageA(0, WM_QUIT, 7, 0);
  EXPECT_EQ(trace, "");
  EXPECT_EQ(wakeUps, 3);

  MSG msg;
  while (TakePostedMessage(msg)) {
    DispatchMessageA(msg);
    trace += msg.message == WM_QUIT ? "quit " : "";
  }
  EXPECT_EQ(trace, "200:16(0,0) 100:273(57665,0) quit ");
}

TEST_F(MessageCoreTest, AMessageForAWindowThatWentAwayIsDropped) {
  {
    // The block ends the window's life while its message is still queued: taking the message
    // succeeds, and the dispatch then finds no window and returns 0.
    TracingWindow window(100, trace);
    PostMessageA(100, WM_CLOSE, 0, 0);
  }
  MSG msg;
  ASSERT_TRUE(TakePostedMessage(msg));
  EXPECT_EQ(DispatchMessageA(msg), 0);
  EXPECT_EQ(SendMessageA(100, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(trace, "");
}

TEST_F(MessageCoreTest, MessagesForOtherProcessesGoToTheTransportAndNotToTheQueue) {
  const RecordingTransport transport;
  TracingWindow local(100, trace);
  EXPECT_EQ(SendMessageA(5000, 1025, 0, 2), 0);
  PostMessageA(5000, WM_CLOSE, 0, 0);
  // A local send still reaches its window while a transport is set, and adds no third delivery.
  SendMessageA(100, WM_NULL, 0, 0);
  using Delivery = RemoteTransport::Delivery;
  EXPECT_EQ(transport.delivered,
            (std::vector<DeliveredMessage>{{5000, 1025, 0, 2, Delivery::Sent},
                                           {5000, WM_CLOSE, 0, 0, Delivery::Posted}}));
  EXPECT_EQ(trace, "100:0(0,0) ");
  MSG msg;
  EXPECT_FALSE(TakePostedMessage(msg));
}

TEST_F(MessageCoreTest, TheReadyAnnouncementGoesOnlyToAnotherProcess) {
  const RecordingTransport transport;
  TracingWindow local(100, trace);
  AnnounceReady(5000, 100, 101);
  // A recipient in this process hears nothing, neither through the transport nor as a message to
  // its window.
  AnnounceReady(100, 100, 101);
  EXPECT_EQ(transport.announced, (std::vector<Announcement>{{5000, 100, 101}}));
  EXPECT_EQ(trace, "");
}

TEST_F(MessageCoreTest, WithoutATransportRemoteMessagesCostNothing) {
  EXPECT_EQ(SendMessageA(5000, 1025, 0, 2), 0);
  // The post reports TRUE even though nothing was queued.
  EXPECT_EQ(PostMessageA(5000, 1025, 0, 2), TRUE);
  MSG msg;
  EXPECT_FALSE(TakePostedMessage(msg));
}

}  // namespace

// The X11 transport on a real X server: a second raw xcb client plays the
// launcher, and a native QWidget registered in the message core plays a
// window of Quorvel.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QtMessageLog.h"
#include "TestXClient.h"
#include "core/MessageCore.h"
#include "core/Messages.h"
#include "qt-x11/XcbTransportInstallation.h"
#include "x11/WindowMessageProtocol.h"

namespace {

using Delivery = RemoteTransport::Delivery;

// How long what a test waits for may take to come before the test fails.
constexpr int kWatchdogMs = 20000;

// Something the test waits for, told by one of the platform's callbacks while
// Qt's events are processed; it may come before the wait begins.
class Awaited {
 public:
  void Arrive() { m_arrived = true; }

  // False, and a test failure, when the watchdog fires first.
  bool Wait() {
    const bool arrived = QTest::qWaitFor([this] { return m_arrived; }, kWatchdogMs);
    m_arrived = false;
    if (!arrived) {
      ADD_FAILURE() << "the watchdog fired: what the test waited for never came";
    }
    return arrived;
  }

 private:
  bool m_arrived = false;
};

void SyncQtConnection() {
  xcb_connection_t* connection =
      qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

std::string Trace(const MSG& msg) {
  return std::to_string(msg.hwnd) + ":" + std::to_string(msg.message) + "(" +
         std::to_string(msg.wParam) + "," + std::to_string(msg.lParam) + ")";
}

std::string Trace(const xcb_client_message_event_t& event) {
  std::string trace = "format " + std::to_string(event.format) + " window " +
                      std::to_string(event.window) + " data";
  for (const std::uint32_t value : event.data.data32) {
    trace += " " + std::to_string(value);
  }
  return trace;
}

// A native window of this process, registered in the core; it writes the
// messages sent to it to a trace and sees Qt's close events.
class QuorvelWindow : public QWidget, public WindowProcedure {
 public:
  QuorvelWindow() : m_hwnd(static_cast<HWND>(winId())) { RegisterWindow(m_hwnd, *this); }
  ~QuorvelWindow() override { UnregisterWindow(m_hwnd); }
  QuorvelWindow(const QuorvelWindow&) = delete;
  QuorvelWindow& operator=(const QuorvelWindow&) = delete;
  QuorvelWindow(QuorvelWindow&&) = delete;
  QuorvelWindow& operator=(QuorvelWindow&&) = delete;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    sent += Trace(MSG{m_hwnd, message, wParam, lParam}) + " ";
    if (onMessage) {
      onMessage();
    }
    return 1;
  }

  [[nodiscard]] HWND Handle() const { return m_hwnd; }

  std::string sent;
  std::function<void()> onMessage;
  std::function<void()> onClose;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (onClose) {
      onClose();
    }
  }

 private:
  HWND m_hwnd;
};

class XcbTransportTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(installation, nullptr) << "the xcb platform gave no X connection";
    // The names as the launcher guide gives them.
    atom = launcher.Atom("_QUORVEL_WINDOW_MESSAGE");
    readyAtom = launcher.Atom("_QUORVEL_READY");
    SetPostedMessageHook([this] { awaited.Arrive(); });
  }

  void TearDown() override {
    SetPostedMessageHook({});
    MSG leftOver;
    while (TakePostedMessage(leftOver)) {
    }
  }

  // Everything queued in the core, in order.
  static std::string TakeQueue() {
    std::string trace;
    MSG msg;
    while (TakePostedMessage(msg)) {
      trace += Trace(msg) + " ";
    }
    return trace;
  }

  // The launcher posts a well-formed message to Quorvel's window and the test
  // waits for it in the queue: everything the launcher sent before it has
  // then been through the transport.
  void ExchangeMarker() {
    const MSG marker{window.Handle(), WM_NULL, 0, 0};
    launcher.Send(window.Handle(), EncodeWindowMessage(marker, Delivery::Posted, atom));
    ASSERT_TRUE(awaited.Wait());
  }

  std::unique_ptr<XcbTransportInstallation> installation = InstallXcbTransport();
  TestXClient launcher;
  xcb_atom_t atom = XCB_ATOM_NONE;
  xcb_atom_t readyAtom = XCB_ATOM_NONE;
  QuorvelWindow window;
  Awaited awaited;
};

TEST_F(XcbTransportTest, APostedMessageWaitsInTheQueueAndASentOneIsHandledAtOnce) {
  const MSG posted{window.Handle(), WM_COMMAND, 0xFFFFFFFFU, -2};
  launcher.Send(window.Handle(), EncodeWindowMessage(posted, Delivery::Posted, atom));
  ASSERT_TRUE(awaited.Wait());
  EXPECT_EQ(window.sent, "");
  EXPECT_EQ(TakeQueue(), Trace(posted) + " ");

  window.onMessage = [this] { awaited.Arrive(); };
  const MSG sent{window.Handle(), WM_CLOSE, 3, 4};
  launcher.Send(window.Handle(), EncodeWindowMessage(sent, Delivery::Sent, atom));
  ASSERT_TRUE(awaited.Wait());
  EXPECT_EQ(window.sent, Trace(sent) + " ");
  EXPECT_EQ(TakeQueue(), "");
}

// The wire layout, written out by hand: what a launcher reads.
TEST_F(XcbTransportTest, TheLauncherHasTheEventWithItsExactFieldsWhenDeliverReturns) {
  const xcb_window_t launcherWindow = launcher.CreateWindow();
  struct Case {
    std::function<void()> deliver;
    xcb_atom_t type;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {[&] { SendMessageA(launcherWindow, UWM_BROWSER_CLOSING, 0, 2); }, atom, "1025 0 2 1 0"},
      {[&] { PostMessageA(launcherWindow, WM_CLOSE, 0x12345678, -1); }, atom,
       "16 305419896 4294967295 0 0"},
      {[&] { AnnounceReady(launcherWindow, 0x00E00001, 0x00E00009); }, readyAtom,
       "14680065 14680073 0 0 0"},
  };
  for (const Case& c : cases) {
    c.deliver();
    launcher.Sync();
    const auto event = launcher.TakeQueuedClientMessage();
    ASSERT_TRUE(event.has_value()) << c.expected;
    EXPECT_EQ(event->type, c.type) << c.expected;
    EXPECT_EQ(Trace(*event),
              "format 32 window " + std::to_string(launcherWindow) + " data " + c.expected);
  }
}

TEST_F(XcbTransportTest, DeliverToALauncherWindowThatIsGoneReturnsAndQtReportsNothing) {
  const xcb_window_t gone = launcher.CreateWindow();
  launcher.DestroyWindow(gone);
  const QtMessageLog log;
  SendMessageA(gone, UWM_BROWSER_CLOSING, 0, 2);
  PostMessageA(gone, UWM_BROWSER_CLOSING, 0, 2);
  // After a round trip on Qt's connection, an error for Quorvel's requests
  // would be in Qt's queue ahead of the marker.
  SyncQtConnection();
  ExchangeMarker();
  EXPECT_EQ(log.Text(), "");
}

TEST_F(XcbTransportTest, ALauncherThatNeverReadsItsEventsDoesNotHoldDeliverUp) {
  const xcb_window_t launcherWindow = launcher.CreateWindow();
  constexpr WPARAM kCount = 10000;
  WPARAM returned = 0;
  for (WPARAM i = 0; i < kCount; ++i) {
    if (i % 2 == 0) {
      SendMessageA(launcherWindow, UWM_BROWSER_CLOSING, i, 2);
    } else {
      PostMessageA(launcherWindow, UWM_BROWSER_CLOSING, i, 2);
    }
    ++returned;
  }
  EXPECT_EQ(returned, kCount);

  // Every one of them was queued for the launcher, once and in order.
  WPARAM received = 0;
  while (received < kCount) {
    const auto event = launcher.WaitForClientMessage();
    ASSERT_TRUE(event.has_value()) << "after " << received << " events";
    ASSERT_EQ(event->data.data32[1], received);
    ++received;
  }
  launcher.Sync();
  EXPECT_FALSE(launcher.TakeQueuedClientMessage().has_value());
}

xcb_client_message_event_t WithFormat(xcb_client_message_event_t event, std::uint8_t format) {
  event.format = format;
  return event;
}

xcb_client_message_event_t WithData(xcb_client_message_event_t event, std::size_t index,
                                    std::uint32_t value) {
  event.data.data32[index] = value;
  return event;
}

xcb_client_message_event_t WithWindow(xcb_client_message_event_t event, xcb_window_t window) {
  event.window = window;
  return event;
}

TEST_F(XcbTransportTest, MalformedEventsOfTheProtocolAreTakenAndIgnoredWithoutAWord) {
  const MSG msg{window.Handle(), UWM_BROWSER_CLOSING, 0, 2};
  const xcb_client_message_event_t sent = EncodeWindowMessage(msg, Delivery::Sent, atom);
  const xcb_client_message_event_t posted = EncodeWindowMessage(msg, Delivery::Posted, atom);
  const std::vector<xcb_client_message_event_t> malformed = {
      WithFormat(sent, 8),
      WithFormat(posted, 16),
      WithData(sent, 3, 2),
      WithData(posted, 3, 0xFFFFFFFFU),
      WithData(sent, 4, 1),
      WithData(posted, 4, 0x80000000U),
      // Well formed, but for a window that is not one of Quorvel's.
      WithWindow(sent, window.Handle() + 1),
      WithWindow(posted, 0),
  };
  const QtMessageLog log;
  for (const xcb_client_message_event_t& event : malformed) {
    launcher.Send(window.Handle(), event);
  }
  ExchangeMarker();
  EXPECT_EQ(window.sent, "");
  EXPECT_EQ(TakeQueue(), Trace(MSG{window.Handle(), WM_NULL, 0, 0}) + " ");
  // Qt would have warned about a client message it did not know.
  EXPECT_EQ(log.Text(), "");
}

TEST_F(XcbTransportTest, ClientMessagesOfOtherTypesAreLeftToQt) {
  const MSG msg{window.Handle(), UWM_BROWSER_CLOSING, 0, 2};
  xcb_client_message_event_t deleteWindow = EncodeWindowMessage(msg, Delivery::Posted, atom);
  deleteWindow.type = launcher.Atom("WM_PROTOCOLS");
  deleteWindow.data.data32[0] = launcher.Atom("WM_DELETE_WINDOW");
  deleteWindow.data.data32[1] = XCB_CURRENT_TIME;
  window.onClose = [this] { awaited.Arrive(); };
  launcher.Send(window.Handle(), deleteWindow);
  ASSERT_TRUE(awaited.Wait()) << "Qt never saw the window manager's close request";
  EXPECT_EQ(window.sent, "");
  EXPECT_EQ(TakeQueue(), "");
}

}  // namespace

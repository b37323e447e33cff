#pragma once

#include <xcb/xcb.h>

#include <QRect>
#include <QSize>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The minimum and maximum size a window asks for in WM_NORMAL_HINTS, in
// device pixels; each absent unless its flag is set.
struct NormalSizeHints {
  std::optional<QSize> minimum;
  std::optional<QSize> maximum;
};

// The functions and decorations a window asks for in _MOTIF_WM_HINTS.
struct MotifHints {
  std::uint32_t flags = 0;
  std::uint32_t functions = 0;
  std::uint32_t decorations = 0;
};

// The test's own X connection, separate from Qt's: it looks at windows as a
// window manager's pager does (what the X server and the window manager say,
// not what Qt believes), and plays a launcher, which owns its own windows,
// sends events on its own connection and reads its events only when the test
// says so.
class TestXClient {
 public:
  // How long an awaited event may take to come.
  static constexpr std::chrono::seconds kEventWatchdog{20};

  // On the display `displayName`, or on DISPLAY's.
  explicit TestXClient(const char* displayName = nullptr);
  ~TestXClient();
  TestXClient(const TestXClient&) = delete;
  TestXClient& operator=(const TestXClient&) = delete;
  TestXClient(TestXClient&&) = delete;
  TestXClient& operator=(TestXClient&&) = delete;

  [[nodiscard]] xcb_connection_t* Connection() const { return m_connection; }
  [[nodiscard]] xcb_window_t Root() const { return m_root; }

  xcb_atom_t Atom(const char* name);
  void SelectEvents(xcb_window_t window, std::uint32_t mask);

  // A window of this client's own, unmapped, as a launcher's.
  xcb_window_t CreateWindow();
  void DestroyWindow(xcb_window_t window);

  // Sends the event to the client that created `destination`, as a launcher
  // does, and flushes it to the server.
  void Send(xcb_window_t destination, const xcb_client_message_event_t& event);

  // A round trip to the server: every event the server queued for this client
  // before it has been read when this returns.
  void Sync();

  // The next ClientMessage already read from the server, if any.
  std::optional<xcb_client_message_event_t> TakeQueuedClientMessage();

  // Reads events, dropping them, until one is `wanted`; false when the
  // watchdog fires first or the connection breaks.
  bool WaitForEvent(const std::function<bool(const xcb_generic_event_t&)>& wanted,
                    std::chrono::milliseconds watchdog = kEventWatchdog);

  // The next ClientMessage, waiting for it; nothing if the watchdog fires.
  std::optional<xcb_client_message_event_t> WaitForClientMessage();

  // Whether a window manager manages the screen now, as its EWMH check
  // window says.
  bool HasWindowManager();

  // The window directly under the root that holds `window`: the window
  // manager's frame, or the window itself when nothing has framed it.
  xcb_window_t Outermost(xcb_window_t window);

  // The window's rectangle on the screen, its border included.
  QRect Geometry(xcb_window_t window);

  NormalSizeHints NormalHintsOf(xcb_window_t window);
  std::optional<MotifHints> MotifHintsOf(xcb_window_t window);
  // The names of the atoms in the window's _NET_WM_ALLOWED_ACTIONS.
  std::vector<std::string> AllowedActionsOf(xcb_window_t window);
  // Left, right, top, bottom, if the window manager has set them.
  std::optional<std::array<std::uint32_t, 4>> FrameExtentsOf(xcb_window_t window);

  // Sets the window's _NET_FRAME_EXTENTS (left, right, top, bottom), as a
  // window manager does, and waits until the server has done it.
  void SetFrameExtents(xcb_window_t window, const std::array<std::uint32_t, 4>& extents);

  // Asks the window manager to add a _NET_WM_STATE to the window, as a pager
  // or the user's key binding would.
  void AddWindowState(xcb_window_t window, const char* state);

 private:
  std::vector<std::uint32_t> Cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

  xcb_connection_t* m_connection;
  xcb_window_t m_root = XCB_WINDOW_NONE;
};

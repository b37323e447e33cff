#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "core/WindowTypes.h"

// The launcher's side of the X11 link to a program it starts: its own
// unmapped window, which the program learns from /hwnd=, the window messages
// it posts or sends to the program's windows, and the events the program
// sends back to that window. Xcb only, no Qt, so that a launcher needs
// nothing of the program's toolkit.
// The program's frame and view exist and the frame is shown.
struct ReadyEvent {
  xcb_window_t frame = XCB_WINDOW_NONE;
  xcb_window_t view = XCB_WINDOW_NONE;
};

// The program's window goes away, for the reason it names.
struct ClosingEvent {
  std::uint32_t reason = 0;
};

using LauncherEvent = std::variant<ReadyEvent, ClosingEvent>;

class LauncherLink {
 public:
  // Connects to the display of $DISPLAY and creates the launcher's window;
  // nothing when the display cannot be opened.
  static std::optional<LauncherLink> Open();

  LauncherLink(LauncherLink&& other) noexcept;
  LauncherLink& operator=(LauncherLink&&) = delete;
  LauncherLink(const LauncherLink&) = delete;
  LauncherLink& operator=(const LauncherLink&) = delete;
  ~LauncherLink();

  xcb_window_t Window() const { return window_; }
  // For a launcher that looks at other windows itself.
  xcb_connection_t* Connection() const { return connection_; }
  xcb_window_t Root() const { return root_; }
  int FileDescriptor() const;
  bool Broken() const;

  // Sends or posts msg to its window, another process's, and waits for the X
  // server's answer, so that a message to a window that is gone is reported
  // instead of lost silently.
  bool SendMessage(const MSG& msg, bool sent) const;

  // The launcher's events among those that have arrived; any other event is
  // dropped.
  std::vector<LauncherEvent> TakeEvents() const;

  // The same after a round trip: every event the program sent before it
  // ended is queued by the X server ahead of the round trip's answer.
  std::vector<LauncherEvent> TakeLastEvents() const;

  void DestroyWindow();
  void Flush() const;

 private:
  LauncherLink(xcb_connection_t* connection, xcb_window_t root);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_window_t window_ = XCB_WINDOW_NONE;
  xcb_atom_t messageAtom_ = XCB_ATOM_NONE;
  xcb_atom_t readyAtom_ = XCB_ATOM_NONE;
};

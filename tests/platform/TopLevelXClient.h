#pragma once

#include <xcb/xcb.h>

#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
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

// The test's own X connection, separate from Qt's, as a window manager's
// pager or a launcher would look at Quorvel's windows: what the X server and
// the window manager say, not what Qt believes.
class TopLevelXClient {
 public:
  TopLevelXClient();
  ~TopLevelXClient();
  TopLevelXClient(const TopLevelXClient&) = delete;
  TopLevelXClient& operator=(const TopLevelXClient&) = delete;
  TopLevelXClient(TopLevelXClient&&) = delete;
  TopLevelXClient& operator=(TopLevelXClient&&) = delete;

  [[nodiscard]] xcb_connection_t* Connection() const { return m_connection; }
  [[nodiscard]] xcb_window_t Root() const { return m_root; }

  xcb_atom_t Atom(const char* name);
  void SelectEvents(xcb_window_t window, std::uint32_t mask);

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

  // Asks the window manager to add a _NET_WM_STATE to the window, as a pager
  // or the user's key binding would.
  void AddWindowState(xcb_window_t window, const char* state);

 private:
  std::vector<std::uint32_t> Cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

  xcb_connection_t* m_connection;
  xcb_window_t m_root = XCB_WINDOW_NONE;
};

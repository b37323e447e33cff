#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

struct xcb_connection_t;

// What the window manager says and does about a client window's frame, on
// Qt's own connection, in device pixels. Without a connection (Qt on another
// platform) there is no window manager to ask, and nothing is ever reported.
class WindowManagerFrame final : public QAbstractNativeEventFilter {
 public:
  // Every top-level window has a frame of its own: its atoms are asked for
  // in one go.
  static constexpr std::array<std::string_view, 5> kAtomNames = {
      "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS", "_NET_MOVERESIZE_WINDOW", "_NET_WORKAREA",
      "_NET_CURRENT_DESKTOP"};

  // `extentsChanged` hears of every change of a window's _NET_FRAME_EXTENTS
  // for as long as this object lives, but for changes that this object's
  // last read of that window's extents has already seen.
  explicit WindowManagerFrame(std::function<void(WId)> extentsChanged);
  ~WindowManagerFrame() override;
  WindowManagerFrame(const WindowManagerFrame&) = delete;
  WindowManagerFrame& operator=(const WindowManagerFrame&) = delete;
  WindowManagerFrame(WindowManagerFrame&&) = delete;
  WindowManagerFrame& operator=(WindowManagerFrame&&) = delete;

  [[nodiscard]] bool IsConnected() const { return m_frameExtents != 0; }

  // Asks the window manager to set the extents that it will give the window
  // on it now, before the window is mapped.
  void RequestFrameExtents(WId window) const;

  // Asks the window manager to resize the framed window with its frame's
  // top-left corner staying where it is. Qt would move the window by its own
  // idea of where it is, which lags behind the window manager's framing.
  void ResizeFramed(WId window, QSize deviceSize) const;

  // Where windows may go on the screen of `window` (the first screen while
  // there is no window yet), in device pixels: the _NET_WORKAREA of the
  // current desktop, which leaves out the panels' struts, else the whole
  // screen; nothing without a connection.
  [[nodiscard]] std::optional<QRect> WorkArea(WId window) const;

  // The extents on the window now, or nothing if the window manager has set
  // none.
  [[nodiscard]] std::optional<QMargins> FrameExtents(WId window);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  [[nodiscard]] std::optional<std::uint32_t> RootFor(WId window) const;
  void SendToRoot(WId window, std::uint32_t type, const std::array<std::uint32_t, 5>& data) const;
  [[nodiscard]] bool SeenByLastRead(std::uint32_t window, std::uint32_t sequence) const;

  std::function<void(WId)> m_extentsChanged;
  xcb_connection_t* m_connection;
  // Atoms; 0 (None) until interned.
  std::uint32_t m_frameExtents = 0;
  std::uint32_t m_requestFrameExtents = 0;
  std::uint32_t m_moveResize = 0;
  std::uint32_t m_workArea = 0;
  std::uint32_t m_currentDesktop = 0;
  // The window whose extents were last read and found, and the sequence
  // number of that read.
  std::uint32_t m_readWindow = 0;
  std::uint32_t m_readSequence = 0;
};

#include "WindowManagerFrame.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "XcbConnection.h"
#include "x11/XcbAtoms.h"
#include "x11/XcbEvent.h"
#include "x11/XcbProperties.h"
#include "x11/XcbReply.h"

namespace {

// An extent far beyond any frame is a broken window manager's; it is capped
// so that the arithmetic stays in range.
int ExtentOf(std::uint32_t value) { return static_cast<int>(std::min<std::uint32_t>(value, 4096)); }

// Likewise a screen coordinate or length beyond any screen's.
int CoordinateOf(std::uint32_t value) {
  return static_cast<int>(std::min<std::uint32_t>(value, 1U << 20));
}

}  // namespace

WindowManagerFrame::WindowManagerFrame(std::function<void(WId)> extentsChanged)
    : m_extentsChanged(std::move(extentsChanged)), m_connection(QtXcbConnection()) {
  if (m_connection == nullptr) {
    return;
  }
  const auto atoms = InternAtoms(m_connection, kAtomNames);
  m_frameExtents = atoms[0];
  m_requestFrameExtents = atoms[1];
  m_moveResize = atoms[2];
  m_workArea = atoms[3];
  m_currentDesktop = atoms[4];
  if (IsConnected()) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
}

WindowManagerFrame::~WindowManagerFrame() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(this);
  }
}

void WindowManagerFrame::RequestFrameExtents(WId window) const {
  SendToRoot(window, m_requestFrameExtents, {});
}

void WindowManagerFrame::ResizeFramed(WId window, QSize deviceSize) const {
  constexpr std::uint32_t kNorthWestGravity = 1;
  constexpr std::uint32_t kWidthAndHeight = (1U << 10) | (1U << 11);
  constexpr std::uint32_t kFromApplication = 1U << 12;
  SendToRoot(window, m_moveResize,
             {kNorthWestGravity | kWidthAndHeight | kFromApplication, 0, 0,
              static_cast<std::uint32_t>(deviceSize.width()),
              static_cast<std::uint32_t>(deviceSize.height())});
}

std::optional<QRect> WindowManagerFrame::WorkArea(WId window) const {
  const std::optional<xcb_window_t> root = RootFor(window);
  if (!root) {
    return std::nullopt;
  }
  // Four values (x, y, width, height) for each desktop.
  constexpr std::uint32_t kMostLongs = 4 * 64;
  // Both asked for before either answer is awaited.
  const xcb_get_property_cookie_t areasAsked =
      RequestProperty32(m_connection, *root, m_workArea, XCB_ATOM_CARDINAL, kMostLongs);
  const xcb_get_property_cookie_t currentAsked =
      RequestProperty32(m_connection, *root, m_currentDesktop, XCB_ATOM_CARDINAL, 1);
  const std::vector<std::uint32_t> areas =
      Property32Reply(m_connection, areasAsked, XCB_ATOM_CARDINAL)
          .value_or(std::vector<std::uint32_t>());
  const std::vector<std::uint32_t> current =
      Property32Reply(m_connection, currentAsked, XCB_ATOM_CARDINAL)
          .value_or(std::vector<std::uint32_t>{0});
  const std::size_t first = 4 * static_cast<std::size_t>(current.empty() ? 0 : current[0]);
  if (first + 4 <= areas.size() && areas[first + 2] > 0 && areas[first + 3] > 0) {
    return QRect(CoordinateOf(areas[first]), CoordinateOf(areas[first + 1]),
                 CoordinateOf(areas[first + 2]), CoordinateOf(areas[first + 3]));
  }
  const XcbReply<xcb_get_geometry_reply_t> screen(
      xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, *root), nullptr));
  if (screen == nullptr) {
    return std::nullopt;
  }
  return QRect(0, 0, screen->width, screen->height);
}

std::optional<std::uint32_t> WindowManagerFrame::RootFor(WId window) const {
  if (m_connection == nullptr) {
    return std::nullopt;
  }
  // A display of one screen has one root, which the X server need not be
  // asked for: nearly every display's case.
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
  if (window != XCB_WINDOW_NONE && screens.rem != 1) {
    return RootOf(m_connection, static_cast<xcb_window_t>(window));
  }
  return screens.rem > 0 ? std::optional<std::uint32_t>(screens.data->root) : std::nullopt;
}

std::optional<QMargins> WindowManagerFrame::FrameExtents(WId window) {
  if (!IsConnected()) {
    return std::nullopt;
  }
  constexpr std::uint32_t kLongs = 4;
  const auto client = static_cast<xcb_window_t>(window);
  const xcb_get_property_cookie_t asked =
      RequestProperty32(m_connection, client, m_frameExtents, XCB_ATOM_CARDINAL, kLongs);
  const std::optional<std::vector<std::uint32_t>> values =
      Property32Reply(m_connection, asked, XCB_ATOM_CARDINAL);
  if (!values || values->size() != kLongs) {
    return std::nullopt;
  }
  m_readWindow = client;
  m_readSequence = asked.sequence;
  // The property's order is left, right, top, bottom.
  const std::vector<std::uint32_t>& v = *values;
  return QMargins(ExtentOf(v[0]), ExtentOf(v[2]), ExtentOf(v[1]), ExtentOf(v[3]));
}

// An event carries the number of the last of this connection's requests that
// the X server had carried out when it made the event: a change made before
// the read was carried out is one that the read has seen. The window manager
// answers the request for extents while the program starts, and the frame
// reads them before the first map; without this, that answer's notice would
// have the program wait for the X server once more just after the map, while
// the window manager frames the window and the engine waits for the
// program's thread.
bool WindowManagerFrame::SeenByLastRead(std::uint32_t window, std::uint32_t sequence) const {
  return window == m_readWindow && static_cast<std::int32_t>(sequence - m_readSequence) < 0;
}

bool WindowManagerFrame::nativeEventFilter(const QByteArray& eventType, void* message,
                                           qintptr* /*result*/) {
  if (eventType != "xcb_generic_event_t" || message == nullptr) {
    return false;
  }
  const auto& event = *static_cast<const xcb_generic_event_t*>(message);
  if (EventKind(event) == XCB_PROPERTY_NOTIFY) {
    const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    if (notify.atom == m_frameExtents && !SeenByLastRead(notify.window, event.full_sequence)) {
      m_extentsChanged(static_cast<WId>(notify.window));
    }
  }
  return false;
}

void WindowManagerFrame::SendToRoot(WId window, std::uint32_t type,
                                    const std::array<std::uint32_t, 5>& data) const {
  if (m_connection == nullptr || type == XCB_ATOM_NONE || window == XCB_WINDOW_NONE) {
    return;
  }
  const std::optional<xcb_window_t> root = RootFor(window);
  if (!root) {
    return;
  }
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window);
  message.type = type;
  std::copy(data.begin(), data.end(), std::begin(message.data.data32));
  xcb_send_event(m_connection, 0, *root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(m_connection);
}

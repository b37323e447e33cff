#include "TopLevelGeometry.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FreeDeleter {
  void operator()(void* pointer) const { std::free(pointer); }
};

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeDeleter>;

// Qt's own X connection when Qt runs on xcb. The offscreen platform may offer
// the X11 interface too, with no connection behind it.
xcb_connection_t* QtXcbConnection() {
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
    return nullptr;
  }
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
}

// An extent far beyond any frame is a broken window manager's; it is capped
// so that the arithmetic stays in range.
int ExtentOf(std::uint32_t value) { return static_cast<int>(std::min<std::uint32_t>(value, 4096)); }

// What the window manager says and does about a client window's frame, on
// Qt's own connection, in device pixels. Without a connection (Qt on another
// platform) there is no window manager to ask.
class WindowManagerChannel {
 public:
  WindowManagerChannel() : m_connection(QtXcbConnection()) {
    if (m_connection != nullptr) {
      m_frameExtents = InternAtom(m_connection, "_NET_FRAME_EXTENTS");
      m_requestFrameExtents = InternAtom(m_connection, "_NET_REQUEST_FRAME_EXTENTS");
      m_moveResize = InternAtom(m_connection, "_NET_MOVERESIZE_WINDOW");
    }
  }

  [[nodiscard]] bool IsConnected() const { return m_frameExtents != XCB_ATOM_NONE; }

  // Asks the window manager to set the extents that it will give the window
  // on it now, before the window is mapped.
  void RequestFrameExtents(xcb_window_t window) const {
    SendToRoot(window, m_requestFrameExtents, {});
  }

  // Asks the window manager to resize the framed window with its frame's
  // top-left corner staying where it is. Qt would move the window by its own
  // idea of where it is, which lags behind the window manager's framing.
  void ResizeFramed(xcb_window_t window, QSize deviceSize) const {
    constexpr std::uint32_t kNorthWestGravity = 1;
    constexpr std::uint32_t kWidthAndHeight = (1U << 10) | (1U << 11);
    constexpr std::uint32_t kFromApplication = 1U << 12;
    SendToRoot(window, m_moveResize,
               {kNorthWestGravity | kWidthAndHeight | kFromApplication, 0, 0,
                static_cast<std::uint32_t>(deviceSize.width()),
                static_cast<std::uint32_t>(deviceSize.height())});
  }

  // The extents on the window now (left, top, right, bottom), or nothing if
  // the window manager has set none.
  [[nodiscard]] std::optional<QMargins> FrameExtents(xcb_window_t window) const {
    if (!IsConnected()) {
      return std::nullopt;
    }
    constexpr std::uint32_t kLongs = 4;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(m_connection, 0, window, m_frameExtents, XCB_ATOM_CARDINAL, 0, kLongs);
    xcb_generic_error_t* error = nullptr;
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(m_connection, cookie, &error));
    std::free(error);
    std::array<std::uint32_t, kLongs> values{};
    if (reply == nullptr || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != static_cast<int>(sizeof(values))) {
      return std::nullopt;
    }
    std::memcpy(values.data(), xcb_get_property_value(reply.get()), sizeof(values));
    // The property's order is left, right, top, bottom.
    return QMargins(ExtentOf(values[0]), ExtentOf(values[2]), ExtentOf(values[1]),
                    ExtentOf(values[3]));
  }

  [[nodiscard]] bool IsFrameExtentsChange(const xcb_generic_event_t& event,
                                          xcb_window_t window) const {
    constexpr std::uint8_t kSentBit = 0x80;
    if ((event.response_type & ~kSentBit) != XCB_PROPERTY_NOTIFY) {
      return false;
    }
    const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    return notify.window == window && notify.atom == m_frameExtents;
  }

 private:
  void SendToRoot(xcb_window_t window, xcb_atom_t type,
                  const std::array<std::uint32_t, 5>& data) const {
    const std::optional<xcb_window_t> root = RootOf(window);
    if (!root || type == XCB_ATOM_NONE) {
      return;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), std::begin(message.data.data32));
    xcb_send_event(m_connection, 0, *root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);
  }

  [[nodiscard]] std::optional<xcb_window_t> RootOf(xcb_window_t window) const {
    if (m_connection == nullptr) {
      return std::nullopt;
    }
    const ReplyPtr<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    return reply == nullptr ? std::nullopt : std::optional<xcb_window_t>(reply->root);
  }

  xcb_connection_t* m_connection;
  xcb_atom_t m_frameExtents = XCB_ATOM_NONE;
  xcb_atom_t m_requestFrameExtents = XCB_ATOM_NONE;
  xcb_atom_t m_moveResize = XCB_ATOM_NONE;
};

// Fixes the client size. The bounds are widened to take the new size in
// before it is asked for, so that the window manager never sees a size
// outside the hints, then narrowed to it.
void SetFixedClientSize(QWidget& widget, QSize size) {
  widget.setMaximumSize(widget.maximumSize().expandedTo(size));
  widget.setMinimumSize(widget.minimumSize().boundedTo(size));
  widget.resize(size);
  widget.setFixedSize(size);
}

// Keeps a top-level widget's outer geometry. It asks for the frame extents
// when the native window is made, reads them once more in the Show event,
// which comes just before the first map, and follows every change that the
// window manager reports afterwards.
class OuterGeometryKeeper final : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit OuterGeometryKeeper(QWidget& widget) : QObject(&widget), m_widget(widget) {
    widget.installEventFilter(this);
    if (m_channel.IsConnected()) {
      QCoreApplication::instance()->installNativeEventFilter(this);
      if (Window() != XCB_WINDOW_NONE) {
        m_channel.RequestFrameExtents(Window());
      }
    }
  }

  ~OuterGeometryKeeper() override {
    if (QCoreApplication* application = QCoreApplication::instance()) {
      application->removeNativeEventFilter(this);
    }
  }

  OuterGeometryKeeper(const OuterGeometryKeeper&) = delete;
  OuterGeometryKeeper& operator=(const OuterGeometryKeeper&) = delete;
  OuterGeometryKeeper(OuterGeometryKeeper&&) = delete;
  OuterGeometryKeeper& operator=(OuterGeometryKeeper&&) = delete;

  void Keep(const TopLevelOuterGeometry& geometry) {
    m_geometry = geometry;
    Apply();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &m_widget) {
      return false;
    }
    switch (event->type()) {
      case QEvent::WinIdChange:
        if (Window() != XCB_WINDOW_NONE && m_channel.IsConnected()) {
          m_channel.RequestFrameExtents(Window());
        }
        break;
      case QEvent::Show:
        if (!m_shownOnce) {
          BeforeFirstMap();
        }
        break;
      case QEvent::Resize:
        FixPendingSize();
        break;
      default:
        break;
    }
    return false;
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
    if (eventType == "xcb_generic_event_t" && message != nullptr && Window() != XCB_WINDOW_NONE &&
        m_channel.IsFrameExtentsChange(*static_cast<const xcb_generic_event_t*>(message),
                                       Window())) {
      // A deleted property means the window manager has let go of the frame.
      Adopt(m_channel.FrameExtents(Window()).value_or(QMargins()));
    }
    return false;
  }

 private:
  // internalWinId, not winId: asking for the id must not make the window.
  [[nodiscard]] xcb_window_t Window() const {
    return static_cast<xcb_window_t>(m_widget.internalWinId());
  }

  // The last chance to be mapped right: the extents the window manager has
  // set by now, and the frame pinned to its corner again whatever Qt has
  // heard about the window's position meanwhile.
  void BeforeFirstMap() {
    if (const std::optional<QMargins> extents = m_channel.FrameExtents(Window())) {
      m_extents = *extents;
      m_extentsReported = true;
    }
    PlaceUnmapped();
    m_shownOnce = true;
  }

  void Adopt(const QMargins& extents) {
    const bool firstReport = !m_extentsReported;
    m_extentsReported = true;
    if (extents == m_extents) {
      return;
    }
    m_extents = extents;
    // The user sizes a resizable window once it is up: only its first
    // extents make its initial outer size right.
    if (m_geometry.sizing == TopLevelSizing::Fixed || firstReport) {
      Apply();
    }
  }

  void Apply() {
    if (!m_shownOnce) {
      PlaceUnmapped();
    } else if (!m_extents.isNull()) {
      ResizeFramed();
    } else if (m_geometry.size) {
      // Mapped with no frame around it: nothing can lag behind.
      SizeClient(ClientSizeFor(*m_geometry.size));
    }
  }

  [[nodiscard]] QSize ClientSizeFor(QSize outerSize) const {
    const qreal scale = m_widget.devicePixelRatio();
    return {ClientLengthFor(outerSize.width(), m_extents.left() + m_extents.right(), scale),
            ClientLengthFor(outerSize.height(), m_extents.top() + m_extents.bottom(), scale)};
  }

  void SizeClient(QSize client) {
    if (m_geometry.sizing == TopLevelSizing::Fixed) {
      SetFixedClientSize(m_widget, client);
    } else {
      m_widget.resize(client);
    }
  }

  void PlaceUnmapped() {
    if (m_geometry.size) {
      SizeClient(ClientSizeFor(*m_geometry.size));
    }
    if (m_geometry.position) {
      PlaceFrame(*m_geometry.position);
    }
  }

  // Before the native window exists, Qt places the frame itself: moving a
  // new top-level widget moves its frame's corner. Afterwards, Qt would take
  // a resize before the first map for a move of the client to that corner,
  // and a window manager that estimated the frame may have told Qt of some
  // position meanwhile. So the widget and its native window get the size
  // together, and the frame's corner is set again, which Qt passes on to
  // the window manager as it is (north-west gravity), in device pixels.
  void PlaceFrame(QPoint position) {
    QWindow* window = m_widget.windowHandle();
    if (window == nullptr || window->handle() == nullptr) {
      m_widget.move(position);
      return;
    }
    const QRect rect(position, m_widget.size());
    m_widget.setGeometry(rect);
    window->setGeometry(rect);
    window->setFramePosition(position);
  }

  // A mapped window is resized by the window manager, its frame staying
  // put. A fixed window's hints first make room for the new size, and fix
  // it once the window has it.
  void ResizeFramed() {
    if (!m_geometry.size) {
      return;
    }
    const QSize client = ClientSizeFor(*m_geometry.size);
    if (m_geometry.sizing == TopLevelSizing::Fixed) {
      m_widget.setMinimumSize(m_widget.minimumSize().boundedTo(client));
      m_widget.setMaximumSize(m_widget.maximumSize().expandedTo(client));
      m_pendingFixedSize = client;
    }
    if (client == m_widget.size()) {
      FixPendingSize();
      return;
    }
    const qreal scale = m_widget.devicePixelRatio();
    m_channel.ResizeFramed(Window(),
                           QSize(qRound(client.width() * scale), qRound(client.height() * scale)));
  }

  void FixPendingSize() {
    if (m_pendingFixedSize && m_widget.size() == *m_pendingFixedSize) {
      m_widget.setFixedSize(*m_pendingFixedSize);
      m_pendingFixedSize.reset();
    }
  }

  QWidget& m_widget;
  WindowManagerChannel m_channel;
  TopLevelOuterGeometry m_geometry;
  QMargins m_extents;  // device pixels: none until the window manager reports some
  bool m_extentsReported = false;
  bool m_shownOnce = false;
  std::optional<QSize> m_pendingFixedSize;
};

OuterGeometryKeeper& KeeperOf(QWidget& widget) {
  for (QObject* child : widget.children()) {
    if (auto* keeper = dynamic_cast<OuterGeometryKeeper*>(child)) {
      return *keeper;
    }
  }
  return *new OuterGeometryKeeper(widget);
}

}  // namespace

void SetTopLevelOuterGeometry(QWidget& widget, const TopLevelOuterGeometry& geometry) {
  KeeperOf(widget).Keep(geometry);
}

int ClientLengthFor(int outerLength, int frameExtents, qreal scale) {
  const double target = outerLength * scale;
  const auto outerOf = [&](int client) {
    return static_cast<double>(qRound(client * scale) + frameExtents);
  };
  const double exact = (target - frameExtents) / scale;
  const int shorter = std::max(0, static_cast<int>(std::floor(exact)));
  const int longer = std::max(0, static_cast<int>(std::ceil(exact)));
  return std::abs(outerOf(longer) - target) < std::abs(outerOf(shorter) - target) ? longer
                                                                                  : shorter;
}

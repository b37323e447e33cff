#include "TopLevelGeometry.h"

#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "qt-x11/WindowManagerFrame.h"

namespace {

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
class OuterGeometryKeeper final : public QObject {
 public:
  explicit OuterGeometryKeeper(QWidget& widget)
      : QObject(&widget), m_widget(widget), m_frame([this](WId window) {
          if (window == Window()) {
            // A deleted property means the window manager has let go of the frame.
            Adopt(m_frame.FrameExtents(window).value_or(QMargins()));
          }
        }) {
    widget.installEventFilter(this);
    m_shownOnce = widget.isVisible();
    if (Window() != 0) {
      ReadExtents();
      m_frame.RequestFrameExtents(Window());
    }
  }

  ~OuterGeometryKeeper() override = default;

  OuterGeometryKeeper(const OuterGeometryKeeper&) = delete;
  OuterGeometryKeeper& operator=(const OuterGeometryKeeper&) = delete;
  OuterGeometryKeeper(OuterGeometryKeeper&&) = delete;
  OuterGeometryKeeper& operator=(OuterGeometryKeeper&&) = delete;

  void PrepareFirstShow() {
    if (!m_shownOnce) {
      BeforeFirstMap();
    }
  }

  void Keep(const TopLevelOuterGeometry& geometry) {
    m_geometry = geometry;
    m_movePending = geometry.position.has_value();
    Apply();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &m_widget) {
      return false;
    }
    switch (event->type()) {
      case QEvent::WinIdChange:
        if (Window() != 0) {
          m_frame.RequestFrameExtents(Window());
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

 private:
  // Where the frame goes and how large it is, in logical pixels, fitted to
  // the work area.
  struct Target {
    std::optional<QPoint> position;
    std::optional<QSize> size;
    bool fitted = false;
  };

  // internalWinId, not winId: asking for the id must not make the window.
  [[nodiscard]] WId Window() const { return m_widget.internalWinId(); }

  [[nodiscard]] qreal Scale() const { return m_widget.devicePixelRatio(); }

  void ReadExtents() {
    if (const std::optional<QMargins> extents = m_frame.FrameExtents(Window())) {
      m_extents = *extents;
      m_extentsReported = true;
    }
  }

  // The last chance to be mapped right: the extents the window manager has
  // set by now, and the frame pinned to its corner again whatever Qt has
  // heard about the window's position meanwhile.
  void BeforeFirstMap() {
    ReadExtents();
    PlaceUnmapped();
    m_movePending = false;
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
    } else if (m_movePending) {
      // A place asked for a shown window goes the way of an unmapped one's:
      // Qt passes the frame's corner on as it is. Until the frame is known,
      // its size is a guess, and the place is given again when it is.
      PlaceUnmapped();
      m_movePending = m_extents.isNull();
    } else if (!m_extents.isNull()) {
      ResizeFramed();
    } else {
      // Mapped with no frame around it: nothing can lag behind.
      const Target target = Fitted();
      if (target.size) {
        SizeClient(ClientSizeFor(target));
      }
    }
  }

  // The outer size asked for: given, or the client's with the frame around it.
  [[nodiscard]] std::optional<QSize> OuterSize() const {
    if (m_geometry.size || !m_geometry.clientSize) {
      return m_geometry.size;
    }
    const qreal scale = Scale();
    return *m_geometry.clientSize + QSize(qCeil((m_extents.left() + m_extents.right()) / scale),
                                          qCeil((m_extents.top() + m_extents.bottom()) / scale));
  }

  [[nodiscard]] Target Fitted() const {
    const std::optional<QSize> size = OuterSize();
    const std::optional<QRect> deviceArea = m_frame.WorkArea(Window());
    if (!size || !deviceArea) {
      return {m_geometry.position, size};
    }
    const QRect area = LogicalPixelsWithin(*deviceArea, Scale());
    const QRect asked(m_geometry.position.value_or(area.topLeft()), *size);
    const QRect fitted = FitIntoWorkArea(asked, area);
    return {m_geometry.position ? std::optional<QPoint>(fitted.topLeft()) : std::nullopt,
            fitted.size(), fitted != asked};
  }

  // Where the frame was fitted to the work area, its device pixels must not
  // reach past the logical size, whichever way Qt rounds.
  [[nodiscard]] QSize ClientSizeFor(const Target& target) const {
    const qreal scale = Scale();
    const auto length = [&](int outer, int extents) {
      int client = ClientLengthFor(outer, extents, scale);
      while (target.fitted && client > 0 && qRound(client * scale) + extents > outer * scale) {
        --client;
      }
      return client;
    };
    return {length(target.size->width(), m_extents.left() + m_extents.right()),
            length(target.size->height(), m_extents.top() + m_extents.bottom())};
  }

  void SizeClient(QSize client) {
    if (m_geometry.sizing == TopLevelSizing::Fixed) {
      SetFixedClientSize(m_widget, client);
    } else {
      m_widget.resize(client);
    }
  }

  void PlaceUnmapped() {
    const Target target = Fitted();
    if (target.size) {
      SizeClient(ClientSizeFor(target));
    }
    if (target.position) {
      PlaceFrame(*target.position);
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
    const Target target = Fitted();
    if (!target.size) {
      return;
    }
    const QSize client = ClientSizeFor(target);
    if (m_geometry.sizing == TopLevelSizing::Fixed) {
      m_widget.setMinimumSize(m_widget.minimumSize().boundedTo(client));
      m_widget.setMaximumSize(m_widget.maximumSize().expandedTo(client));
      m_pendingFixedSize = client;
    }
    if (client == m_widget.size()) {
      FixPendingSize();
      return;
    }
    const qreal scale = Scale();
    m_frame.ResizeFramed(Window(),
                         QSize(qRound(client.width() * scale), qRound(client.height() * scale)));
  }

  void FixPendingSize() {
    if (m_pendingFixedSize && m_widget.size() == *m_pendingFixedSize) {
      m_widget.setFixedSize(*m_pendingFixedSize);
      m_pendingFixedSize.reset();
    }
  }

  QWidget& m_widget;
  WindowManagerFrame m_frame;
  TopLevelOuterGeometry m_geometry;
  QMargins m_extents;  // device pixels: none until the window manager reports some
  bool m_extentsReported = false;
  bool m_shownOnce = false;
  bool m_movePending = false;  // a position asked for, not yet given to a known frame
  std::optional<QSize> m_pendingFixedSize;
};

OuterGeometryKeeper* FoundKeeperOf(QWidget& widget) {
  for (QObject* child : widget.children()) {
    if (auto* keeper = dynamic_cast<OuterGeometryKeeper*>(child)) {
      return keeper;
    }
  }
  return nullptr;
}

OuterGeometryKeeper& KeeperOf(QWidget& widget) {
  OuterGeometryKeeper* keeper = FoundKeeperOf(widget);
  return keeper != nullptr ? *keeper : *new OuterGeometryKeeper(widget);
}

}  // namespace

void PrepareFirstShow(QWidget& widget) {
  if (OuterGeometryKeeper* keeper = FoundKeeperOf(widget)) {
    keeper->PrepareFirstShow();
  }
}

void SetTopLevelOuterGeometry(QWidget& widget, const TopLevelOuterGeometry& geometry) {
  KeeperOf(widget).Keep(geometry);
}

QRect FitIntoWorkArea(QRect outer, QRect workArea) {
  const QSize size = outer.size().boundedTo(workArea.size());
  const auto into = [](int start, int length, int areaStart, int areaLength) {
    return std::clamp(start, areaStart, areaStart + areaLength - length);
  };
  return {into(outer.x(), size.width(), workArea.x(), workArea.width()),
          into(outer.y(), size.height(), workArea.y(), workArea.height()), size.width(),
          size.height()};
}

QRect LogicalPixelsWithin(QRect deviceArea, qreal scale) {
  const int left = qCeil(deviceArea.x() / scale);
  const int top = qCeil(deviceArea.y() / scale);
  const int right = qFloor((deviceArea.x() + deviceArea.width()) / scale);
  const int bottom = qFloor((deviceArea.y() + deviceArea.height()) / scale);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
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

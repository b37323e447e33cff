/*
 * Carries out Win32-style window calls on Qt widgets, with the native window id as the handle.
 * CreateNativeWindow gives a widget its handle; ShowWindow and UpdateWindow turn a handle back
 * into the widget through WidgetOf and return FALSE when there is none. ApplyTopLevelStyle comes
 * before all of these for a top-level. WatchNativeWindow reports a changed id, after which the old
 * handle no longer finds the widget.
 */
#include "Windows.h"

#include <QEvent>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <utility>

#include "TopLevelGeometry.h"
#include "core/WindowConstants.h"
#include "core/WindowStyles.h"

HWND CreateNativeWindow(QWidget& widget) {
  widget.setAttribute(Qt::WA_NativeWindow);
  return static_cast<HWND>(widget.winId());
}

namespace {

constexpr int kUseDefault = CW_USEDEFAULT;

Qt::WindowFlags WindowFlagsOf(DWORD style) {
  // CustomizeWindowHint turns off Qt's default title bar hints, so the style bits below decide
  // alone.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  // In Win32, WS_CAPTION is two bits (WS_BORDER | WS_DLGFRAME): a plain non-zero test would give a
  // title to a window with just a border.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    flags |= Qt::WindowTitleHint;
  }
  if ((style & WS_SYSMENU) != 0) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  }
  if ((style & WS_MINIMIZEBOX) != 0) {
    flags |= Qt::WindowMinimizeButtonHint;
  }
  if ((style & WS_MAXIMIZEBOX) != 0) {
    flags |= Qt::WindowMaximizeButtonHint;
  }
  return flags;
}

}  // namespace

void ApplyTopLevelStyle(QWidget& widget, DWORD style, int x, int y, int width, int height) {
  widget.setWindowFlags(WindowFlagsOf(style));
  TopLevelOuterGeometry geometry;
  // One default coordinate leaves the whole position unset: x = 100 with y = CW_USEDEFAULT places
  // nothing. The size below follows the same rule.
  if (x != kUseDefault && y != kUseDefault) {
    geometry.position = QPoint(x, y);
  }
  if (width != kUseDefault && height != kUseDefault) {
    geometry.size = QSize(width, height);
  }
  geometry.sizing =
      (style & WS_THICKFRAME) != 0 ? TopLevelSizing::Resizable : TopLevelSizing::Fixed;
  SetTopLevelOuterGeometry(widget, geometry);
}

namespace {

class NativeWindowWatcher : public QObject {
 public:
  // The widget is the watcher's parent and deletes it, so a caller may delete the watcher only
  // while the widget lives.
  NativeWindowWatcher(QWidget& widget, std::function<void(HWND)> onChange)
      : QObject(&widget), m_onChange(std::move(onChange)) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WinIdChange) {
      m_onChange(static_cast<HWND>(static_cast<QWidget*>(watched)->internalWinId()));
    }
    return false;
  }

 private:
  std::function<void(HWND)> m_onChange;
};

}  // namespace

QObject* WatchNativeWindow(QWidget& widget, std::function<void(HWND)> onChange) {
  return new NativeWindowWatcher(widget, std::move(onChange));
}

QWidget* WidgetOf(HWND hwnd) { return hwnd == 0 ? nullptr : QWidget::find(hwnd); }

BOOL ShowWindow(HWND hwnd, int showCommand) {
  QWidget* widget = WidgetOf(hwnd);
  if (widget == nullptr) {
    return FALSE;
  }
  const BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
  // Runs ahead of each show of a hidden top-level, also one after SW_HIDE; child widgets skip it.
  if (widget->isWindow() && wasVisible == FALSE && showCommand != SW_HIDE) {
    PrepareFirstShow(*widget);
  }
  switch (showCommand) {
    case SW_HIDE:
      widget->hide();
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      widget->showMinimized();
      break;
    case SW_SHOWMAXIMIZED:
      widget->showMaximized();
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      widget->showNormal();
      break;
    default:
      widget->show();
      break;
  }
  return wasVisible;
}

BOOL UpdateWindow(HWND hwnd) {
  QWidget* widget = WidgetOf(hwnd);
  if (widget == nullptr) {
    return FALSE;
  }
  if (widget->isVisible()) {
    widget->repaint();
  }
  return TRUE;
}

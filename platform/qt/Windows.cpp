#include "Windows.h"

#include <QWidget>

HWND CreateNativeWindow(QWidget& widget) {
  widget.setAttribute(Qt::WA_NativeWindow);
  return static_cast<HWND>(widget.winId());
}

QWidget* WidgetOf(HWND hwnd) { return hwnd == 0 ? nullptr : QWidget::find(hwnd); }

BOOL ShowWindow(HWND hwnd, int showCommand) {
  QWidget* widget = WidgetOf(hwnd);
  if (widget == nullptr) {
    return FALSE;
  }
  const BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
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

#include "OwnWindows.h"

#include <QApplication>
#include <QDrag>
#include <QWidget>
#include <QWindow>
#include <algorithm>

// Only windows that already have their native window: asking any other for
// its id would make it one.
bool IsOwnTopLevelWindow(quintptr id) {
  const QWindowList windows = QGuiApplication::topLevelWindows();
  return std::any_of(windows.begin(), windows.end(), [id](const QWindow* window) {
    return window->handle() != nullptr && window->winId() == id;
  });
}

// A drag lives, as a child of the widget it comes from, from its start until
// it has ended.
bool OwnDragUnderWay() {
  const QWidgetList widgets = QApplication::topLevelWidgets();
  return std::any_of(widgets.begin(), widgets.end(),
                     [](const QWidget* widget) { return widget->findChild<QDrag*>() != nullptr; });
}

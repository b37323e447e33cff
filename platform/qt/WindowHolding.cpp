/*
 * Climbs from a widget towards its top-level for the first handle that FindLocalWindow knows.
 */
#include "WindowHolding.h"

#include <QWidget>

#include "core/MessageCore.h"

HWND HandleOfWindowHolding(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    // winId() would create a native window here; internalWinId() only reads the id.
    const auto hwnd = static_cast<HWND>(widget->internalWinId());
    if (hwnd != 0 && FindLocalWindow(hwnd) != nullptr) {
      return hwnd;
    }
    if (widget->isWindow()) {
      return 0;
    }
  }
  return 0;
}

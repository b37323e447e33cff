#include "HistoryButtonFilter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

bool IsHistoryButtonEvent(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      const Qt::MouseButton button = static_cast<const QMouseEvent&>(event).button();
      return button == Qt::BackButton || button == Qt::ForwardButton;
    }
    default:
      return false;
  }
}

}  // namespace

// The engine's widgets inside the control come and go (a new renderer brings
// new ones), so the filter watches the application's events, not theirs.
HistoryButtonFilter::HistoryButtonFilter(QWidget& control) : QObject(&control), m_control(control) {
  QApplication::instance()->installEventFilter(this);
}

// isAncestorOf stops at a window's edge: a pop-up is not inside its opener.
bool HistoryButtonFilter::eventFilter(QObject* watched, QEvent* event) {
  if (!IsHistoryButtonEvent(*event) || !watched->isWidgetType()) {
    return false;
  }
  const auto* widget = static_cast<const QWidget*>(watched);
  return widget == &m_control || m_control.isAncestorOf(widget);
}

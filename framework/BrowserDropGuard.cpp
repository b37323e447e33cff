#include "BrowserDropGuard.h"

#include <QChildEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

BrowserDropGuard::BrowserDropGuard(QWidget* control) : QObject(control) {
  Watch(control);
  for (QWidget* child : control->findChildren<QWidget*>()) {
    Watch(child);
  }
}

bool BrowserDropGuard::eventFilter(QObject* /*watched*/, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildPolished:  // sent for widgets only
      Watch(static_cast<QChildEvent*>(event)->child());
      return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return Refuse(*static_cast<QDropEvent*>(event));
    default:
      return false;
  }
}

void BrowserDropGuard::Watch(QObject* widget) { widget->installEventFilter(this); }

// A refused drag is kept from the engine and told so: the pointer shows
// that it cannot be dropped, and a release ends it with nothing done.
bool BrowserDropGuard::Refuse(QDropEvent& event) {
  if (!event.mimeData()->hasUrls()) {
    return false;
  }
  event.setDropAction(Qt::IgnoreAction);
  event.ignore();
  return true;
}

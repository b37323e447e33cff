#include "WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWidget>

namespace {

// A window named as the window manager shows it: an untitled one by the
// program's name, as Qt titles it.
class WindowAccessible final : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}

  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    const QString text = QAccessibleWidget::text(kind);
    return kind == QAccessible::Name && text.isEmpty() ? QCoreApplication::applicationName() : text;
  }
};

// Every other class has an interface of its own, with its own role.
// Interfaces are asked for the browser engine's objects too, of classes
// built without run-time type information, which the sanitizers' check of
// an object's type cannot read.
__attribute__((no_sanitize("vptr"))) QAccessibleInterface* PlainWindowAccessible(
    const QString& /*className*/, QObject* object) {
  if (object == nullptr || object->metaObject() != &QWidget::staticMetaObject) {
    return nullptr;
  }
  auto* widget = static_cast<QWidget*>(object);
  return widget->isWindow() ? new WindowAccessible(widget) : nullptr;
}

// The off-screen window is never shown: marking it a pop-up changes nothing
// but the accessibility tree's top level, which lists no pop-ups.
void LeaveOutOfTopLevel(QQuickWindow& window) {
  if (window.type() != Qt::Popup) {
    window.setFlags((window.flags() & ~Qt::WindowType_Mask) | Qt::Popup);
  }
}

}  // namespace

WindowAccessibility::WindowAccessibility() {
  QAccessible::installFactory(&PlainWindowAccessible);
  QCoreApplication::instance()->installEventFilter(this);
}

WindowAccessibility::~WindowAccessibility() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeEventFilter(this);
  }
  QAccessible::removeFactory(&PlainWindowAccessible);
}

// A Qt Quick view has made its off-screen window by the time it is shown.
// Every object's events come here, the engine's too (see above).
__attribute__((no_sanitize("vptr"))) bool WindowAccessibility::eventFilter(QObject* watched,
                                                                           QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* view = qobject_cast<QQuickWidget*>(watched)) {
      if (QQuickWindow* window = view->quickWindow()) {
        LeaveOutOfTopLevel(*window);
      }
    }
  }
  return false;
}

std::unique_ptr<WindowAccessibility> KeepWindowsAccessible() {
  return std::make_unique<WindowAccessibility>();
}

#pragma once

#include <QObject>

class QDropEvent;
class QWidget;

// Keeps anything that carries an address, a link or a file, from being
// dropped on a browser control: the engine would go to the address and
// leave the page, and the way back is refused. Text may still be dropped,
// into a field of the page. This holds for drags from other programs and
// for a link of the page dragged onto the page itself.
//
// The engine takes drags in the control or in the widget that draws the
// page, which it makes and may make again; the guard watches the control
// and every widget that comes inside it.
class BrowserDropGuard : public QObject {
 public:
  explicit BrowserDropGuard(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QObject* widget);
  static bool Refuse(QDropEvent& event);
};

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
// A drag comes first to the widget inside the control that draws the page
// (which the engine makes, and may make again), which passes it on to the
// control, where the engine takes it. The guard watches the control and
// every widget that comes inside it, so that it holds wherever the engine
// takes a drag.
class BrowserDropGuard : public QObject {
 public:
  explicit BrowserDropGuard(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QObject* widget);
  static bool Refuse(QDropEvent& event);
};

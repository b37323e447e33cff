#pragma once

#include <QObject>

class QWidget;

// Keeps the mouse's back and forward buttons away from the browser engine
// inside one control: the engine would go back or forward on them by itself,
// past the control's own handling of those buttons, even for a press that
// the program refuses. The page sees nothing of them either. Lives as long
// as the control, its parent; the control's pop-ups, windows of their own,
// have filters of their own.
class HistoryButtonFilter : public QObject {
 public:
  explicit HistoryButtonFilter(QWidget& control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& m_control;
};

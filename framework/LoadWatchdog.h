#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QWebEnginePage;

// Watches the main-frame loads of one page: a load that has not finished
// within the limit is stopped and reported. The engine by itself waits for
// an answer that never comes for many minutes, with a blank window.
class LoadWatchdog : public QObject {
 public:
  // The longest a load may take; a payment page that needs longer than this
  // is not coming.
  static constexpr std::chrono::seconds kLimit{30};

  // overdue runs once for each load that outlasts the limit, after the
  // load has been stopped.
  LoadWatchdog(QWebEnginePage* page, std::function<void()> overdue);

 private:
  void OnOverdue();

  QWebEnginePage* m_page;
  std::function<void()> m_overdue;
  QTimer m_timer;
};

#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QWebEnginePage;

// Watches the main-frame loads of one page: a load that has shown nothing
// within the limit is stopped and reported. The engine by itself waits for
// an answer that never comes for many minutes, with a blank window.
//
// A page that has arrived and shows something stays, however long its
// images, frames or scripts take.
class LoadWatchdog : public QObject {
 public:
  // The longest a page may take to arrive; a payment page that needs longer
  // than this is not coming.
  static constexpr std::chrono::seconds kLimit{30};

  // overdue runs once for each load that outlasts the limit, after the
  // load has been stopped.
  LoadWatchdog(QWebEnginePage* page, std::function<void()> overdue);

 private:
  void OnLoadStarted();
  void OnLimitReached();
  bool DocumentArrived() const;
  // Asks the page whether it shows anything; if not, gives up.
  void GiveUpIfBlank();
  void GiveUp();

  QWebEnginePage* m_page;
  std::function<void()> m_overdue;
  QTimer m_timer;
  // When the entry shown was last committed, as the load started: a
  // document of the load's own changes it.
  QDateTime m_committedBefore;
  // Counts the loads, so that an answer about an earlier one is dropped.
  unsigned m_load = 0;
};

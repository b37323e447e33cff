#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QVariant;
class QWebEngineLoadingInfo;
class QWebEnginePage;

// Watches the main-frame loads of one page for those that leave the user
// with nothing to see. The engine by itself waits for an answer that never
// comes for many minutes, and keeps an answer broken off before any of it
// was shown as an empty page: either way a blank window.
//
// A page that has arrived and shows something stays, however long its
// images, frames or scripts take.
class LoadWatchdog : public QObject {
 public:
  // The longest a page may take to arrive; a payment page that needs longer
  // than this is not coming.
  static constexpr std::chrono::seconds kLimit{30};
  // A whole number of seconds above 0 in this variable takes the limit's
  // place, so that the tests that watch the limit pass need not wait as
  // long as a payer does.
  static constexpr char kLimitVariable[] = "QUORVEL_LOAD_LIMIT_SECONDS";

  // The limit that value of kLimitVariable (null when it is unset) gives.
  static std::chrono::seconds LimitFrom(const char* value);

  enum class Failure {
    kNoAnswer,   // nothing to show within the limit; the load was stopped
    kBrokenOff,  // the load failed and left an empty page
  };

  // failed runs at most once for each load that fails in one of these ways.
  LoadWatchdog(QWebEnginePage* page, std::function<void(Failure)> failed);

  // Watches the load about to be asked for. The engine says when it starts
  // loading only if it was not loading already: a page asked for again
  // while an image of the one shown is still coming would go unwatched.
  void WatchLoad();

 private:
  // Only a load that failed by itself can have broken off: one cut short
  // (by the next load, or stopped) ends with the document that replaces it
  // still coming, and the engine's error page shows what happened.
  void OnLoadingChanged(const QWebEngineLoadingInfo& info);
  void OnLimitReached();
  bool DocumentArrived() const;
  // Asks the page whether it shows anything; if not, gives up with failure.
  void GiveUpIfBlank(Failure failure);
  // The page's answer whether it shows anything, about the load counted load.
  void OnAnswer(unsigned load, Failure failure, const QVariant& showsSomething);
  void GiveUp(Failure failure);

  QWebEnginePage* m_page;
  std::function<void(Failure)> m_failed;
  QTimer m_timer;
  // When the entry shown was last committed, as the load started: a
  // document of the load's own changes it.
  QDateTime m_committedBefore;
  // Counts the loads, so that an answer about an earlier one is dropped.
  unsigned m_load = 0;
  bool m_watching = false;
};

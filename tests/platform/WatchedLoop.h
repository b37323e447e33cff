#pragma once

#include <QEventLoop>
#include <QTimer>

// A Qt event loop for a test: it runs until the test calls Finish, or until
// its watchdog fires, which fails the test instead of letting it hang.
class WatchedLoop {
 public:
  WatchedLoop();

  // Runs the loop unless Finish came first; false when the watchdog ended it.
  bool Run();
  void Finish();
  [[nodiscard]] bool IsRunning() const { return m_loop.isRunning(); }

 private:
  QEventLoop m_loop;
  QTimer m_watchdog;
  bool m_finished = false;
  bool m_timedOut = false;
};

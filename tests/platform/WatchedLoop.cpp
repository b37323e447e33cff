/*
 * Runs a Qt event loop that either Finish or a single-shot timer quits, and reports a timeout as a
 * test failure.
 */
#include "WatchedLoop.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

constexpr std::chrono::seconds kWatchdog{20};

}  // namespace

WatchedLoop::WatchedLoop() {
  m_watchdog.setSingleShot(true);
  m_watchdog.setInterval(kWatchdog);
  QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
    m_timedOut = true;
    m_loop.quit();
  });
}

bool WatchedLoop::Run() {
  m_timedOut = false;
  if (!m_finished) {
    m_watchdog.start();
    m_loop.exec();
    m_watchdog.stop();
  }
  // Used up here, so that an early Finish skips one Run and not the next.
  m_finished = false;
  if (m_timedOut) {
    ADD_FAILURE() << "the event loop's watchdog fired: what the test waited for never came";
  }
  return !m_timedOut;
}

void WatchedLoop::Finish() {
  m_finished = true;
  m_loop.quit();
}

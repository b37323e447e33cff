// The end of the desktop session, as the process running Quorvel's loop sees
// it: signals raised in the process itself, and the session manager's "die",
// which Qt's xcb platform delivers as a QEvent::Quit sent to the application.
#include "qt/SessionEnd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <array>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "WatchedLoop.h"

namespace {

// Counts the framework's session end handler, and whether it ran on the loop.
struct Ending {
  int count = 0;
  bool onTheLoop = false;
};

// A pipe the test writes to after raising signals: both descriptors are ready
// in the same poll, so when the loop has seen this one it has seen the
// watcher's, too.
class SignalsSeenMarker {
 public:
  explicit SignalsSeenMarker(WatchedLoop& loop) {
    if (pipe(m_pipe.data()) != 0) {
      ADD_FAILURE() << "cannot make a pipe";
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this, &loop] {
      char byte = 0;
      [[maybe_unused]] const ssize_t count = read(m_pipe[0], &byte, 1);
      loop.Finish();
    });
  }
  ~SignalsSeenMarker() {
    m_notifier.reset();
    close(m_pipe[0]);
    close(m_pipe[1]);
  }
  SignalsSeenMarker(const SignalsSeenMarker&) = delete;
  SignalsSeenMarker& operator=(const SignalsSeenMarker&) = delete;
  SignalsSeenMarker(SignalsSeenMarker&&) = delete;
  SignalsSeenMarker& operator=(SignalsSeenMarker&&) = delete;

  void Set() const {
    const char byte = 1;
    [[maybe_unused]] const ssize_t count = write(m_pipe[1], &byte, 1);
  }

 private:
  std::array<int, 2> m_pipe{-1, -1};
  std::unique_ptr<QSocketNotifier> m_notifier;
};

std::string DefaultHandlersOf(const std::vector<int>& signalNumbers) {
  std::string trace;
  for (const int signalNumber : signalNumbers) {
    struct sigaction current {};
    sigaction(signalNumber, nullptr, &current);
    trace += current.sa_handler == SIG_DFL ? "default " : "changed ";
  }
  return trace;
}

void SendQuitAsTheSessionManagerDoes() {
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

class SessionEndTest : public testing::Test {
 protected:
  // The framework's handler; it ends the test's loop when `finishLoop` says so.
  std::unique_ptr<SessionEndWatcher> Watch(bool finishLoop) {
    return std::make_unique<SessionEndWatcher>([this, finishLoop] {
      ++ending.count;
      ending.onTheLoop = loop.IsRunning() && QThread::currentThread() == qApp->thread();
      if (finishLoop) {
        loop.Finish();
      }
    });
  }

  const std::vector<int> sessionSignals{SIGTERM, SIGHUP, SIGINT};
  WatchedLoop loop;
  Ending ending;
};

class SessionSignalTest : public SessionEndTest, public testing::WithParamInterface<int> {};

TEST_P(SessionSignalTest, ASignalEndsTheSessionOnceOnTheLoop) {
  auto watcher = Watch(true);
  ASSERT_EQ(std::raise(GetParam()), 0);
  EXPECT_EQ(ending.count, 0) << "the handler ran inside the signal handler";
  ASSERT_TRUE(loop.Run());
  EXPECT_EQ(ending.count, 1);
  EXPECT_TRUE(ending.onTheLoop);

  // While ending, more signals and the session manager's quit do nothing more.
  const SignalsSeenMarker marker(loop);
  for (const int signalNumber : sessionSignals) {
    ASSERT_EQ(std::raise(signalNumber), 0);
  }
  SendQuitAsTheSessionManagerDoes();
  marker.Set();
  ASSERT_TRUE(loop.Run());
  EXPECT_EQ(ending.count, 1);

  watcher.reset();
  EXPECT_EQ(DefaultHandlersOf(sessionSignals), "default default default ");
}

INSTANTIATE_TEST_SUITE_P(EachSessionSignal, SessionSignalTest,
                         testing::Values(SIGTERM, SIGHUP, SIGINT),
                         NamedBy<int>([](int signalNumber) {
                           return std::string("SIG") + sigabbrev_np(signalNumber);
                         }));

TEST_F(SessionEndTest, TheSessionManagersQuitEndsTheSessionAndLeavesTheLoopToTheFramework) {
  const auto watcher = Watch(false);
  bool loopOutlivedQuit = false;
  QTimer quitFromTheLoop;
  QTimer afterQuit;
  quitFromTheLoop.setSingleShot(true);
  afterQuit.setSingleShot(true);
  QObject::connect(&quitFromTheLoop, &QTimer::timeout, [&afterQuit] {
    SendQuitAsTheSessionManagerDoes();
    // Had Qt seen the quit, it would have ended every loop before this timer.
    afterQuit.start(0);
  });
  QObject::connect(&afterQuit, &QTimer::timeout, [this, &loopOutlivedQuit] {
    loopOutlivedQuit = true;
    loop.Finish();
  });
  quitFromTheLoop.start(0);
  ASSERT_TRUE(loop.Run());
  EXPECT_EQ(ending.count, 1);
  EXPECT_TRUE(ending.onTheLoop);
  EXPECT_TRUE(loopOutlivedQuit);
}

}  // namespace

#include "SessionEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

// The signals with which a desktop session, a terminal or a service manager
// asks a program to end.
constexpr std::array kSessionEndSignals{SIGTERM, SIGHUP, SIGINT};

// The write end of the watcher's pipe, or -1: all that the signal handler
// touches.
volatile std::sig_atomic_t signalPipeWriteEnd = -1;

}  // namespace

extern "C" {
// Only wakes the event loop: write() is safe in a signal handler; the rest
// happens on the loop.
static void WakeLoopForSessionEnd(int signalNumber) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signalNumber);
  [[maybe_unused]] const ssize_t written = write(signalPipeWriteEnd, &byte, 1);
  errno = savedErrno;
}
}

// A self-pipe that the signal handler writes to and a socket notifier reads
// on the loop; it puts the previous signal handlers back when it goes.
class SessionEndWatcher::SignalRoute {
 public:
  explicit SignalRoute(std::function<void()> onSignal) {
    if (signalPipeWriteEnd != -1) {
      throw std::logic_error("only one session end watcher may exist at a time");
    }
    // Close-on-exec keeps the pipe out of the browser engine's processes;
    // non-blocking keeps a burst of signals from blocking the handler.
    if (pipe2(m_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
      throw std::system_error(errno, std::generic_category(), "session end pipe");
    }
    signalPipeWriteEnd = m_pipe[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated,
                     [this, onSignal = std::move(onSignal)] {
                       Drain();
                       onSignal();
                     });
    InstallHandlers();
  }

  ~SignalRoute() {
    RestoreHandlers();
    m_notifier.reset();
    signalPipeWriteEnd = -1;
    close(m_pipe[0]);
    close(m_pipe[1]);
  }

  SignalRoute(const SignalRoute&) = delete;
  SignalRoute& operator=(const SignalRoute&) = delete;
  SignalRoute(SignalRoute&&) = delete;
  SignalRoute& operator=(SignalRoute&&) = delete;

 private:
  void InstallHandlers() {
    struct sigaction action {};
    action.sa_handler = WakeLoopForSessionEnd;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSessionEndSignals.size(); ++i) {
      sigaction(kSessionEndSignals[i], &action, &m_previous[i]);
    }
  }

  void RestoreHandlers() {
    for (std::size_t i = 0; i < kSessionEndSignals.size(); ++i) {
      sigaction(kSessionEndSignals[i], &m_previous[i], nullptr);
    }
  }

  // Several signals may have arrived before the loop got here: one wake-up
  // covers them all.
  void Drain() const {
    std::array<unsigned char, 64> bytes{};
    while (read(m_pipe[0], bytes.data(), bytes.size()) > 0) {
    }
  }

  std::array<int, 2> m_pipe{-1, -1};
  std::unique_ptr<QSocketNotifier> m_notifier;
  std::array<struct sigaction, kSessionEndSignals.size()> m_previous{};
};

SessionEndWatcher::SessionEndWatcher(std::function<void()> onSessionEnd)
    : m_onSessionEnd(std::move(onSessionEnd)),
      m_signals(std::make_unique<SignalRoute>([this] { End(); })) {
  QCoreApplication::instance()->installEventFilter(this);
}

SessionEndWatcher::~SessionEndWatcher() = default;

bool SessionEndWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
    End();
    return true;
  }
  return false;
}

void SessionEndWatcher::End() {
  if (m_ended) {
    return;
  }
  m_ended = true;
  m_onSessionEnd();
}

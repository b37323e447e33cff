#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QEvent;

// Tells the framework, once, that the desktop session is ending, so that it
// closes its documents and leaves through its exit processing, profile saved,
// without asking the windows to close. The session ends when the process
// gets SIGTERM, SIGHUP or SIGINT, or when the X session manager says "die"
// (which Qt 6.4's xcb platform turns into a QEvent::Quit sent to the
// application object; it is taken here, so that Qt does not close the
// windows and leave the loop behind the framework's back).
//
// The handler runs on the user-interface thread from the event loop, never
// inside a signal handler; later signals and quit requests do nothing more.
// At most one watcher exists at a time, inside a QCoreApplication; the handler
// must not destroy it.
class SessionEndWatcher final : public QObject {
 public:
  explicit SessionEndWatcher(std::function<void()> onSessionEnd);
  ~SessionEndWatcher() override;
  SessionEndWatcher(const SessionEndWatcher&) = delete;
  SessionEndWatcher& operator=(const SessionEndWatcher&) = delete;
  SessionEndWatcher(SessionEndWatcher&&) = delete;
  SessionEndWatcher& operator=(SessionEndWatcher&&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class SignalRoute;

  void End();

  std::function<void()> m_onSessionEnd;
  bool m_ended = false;
  std::unique_ptr<SignalRoute> m_signals;
};

#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "core/WindowTypes.h"

// Runs the posted-message queue inside Qt's event loop: each posted message
// is offered to pre-translation, then dispatched to its window's procedure,
// until WM_QUIT ends the loop. Posted messages are also taken while a modal
// dialog runs its own loop, as the original platform's modal loops did.
class MessagePump : public QObject {
 public:
  explicit MessagePump(std::function<bool(const MSG&)> preTranslate);
  ~MessagePump() override;
  MessagePump(const MessagePump&) = delete;
  MessagePump& operator=(const MessagePump&) = delete;

  // Runs the loop; returns WM_QUIT's wParam.
  int Run();

 private:
  void Schedule();
  void Drain();

  std::function<bool(const MSG&)> m_preTranslate;
  QTimer m_drainSoon;  // a drain once the loop is back, however many posts came
  bool m_running = false;
  bool m_quit = false;
  int m_exitCode = 0;
};

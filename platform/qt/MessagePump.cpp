#include "MessagePump.h"

#include <QCoreApplication>
#include <utility>

#include "core/MessageCore.h"
#include "core/Messages.h"

MessagePump::MessagePump(std::function<bool(const MSG&)> preTranslate)
    : m_preTranslate(std::move(preTranslate)) {
  m_drainSoon.setSingleShot(true);
  m_drainSoon.setInterval(0);
  connect(&m_drainSoon, &QTimer::timeout, this, &MessagePump::Drain);
  SetPostedMessageHook([this] { Schedule(); });
  Schedule();
}

MessagePump::~MessagePump() { SetPostedMessageHook({}); }

int MessagePump::Run() {
  m_running = true;
  m_quit = false;
  Schedule();
  QCoreApplication::exec();
  m_running = false;
  return m_exitCode;
}

void MessagePump::Schedule() {
  if (!m_drainSoon.isActive()) {
    m_drainSoon.start();
  }
}

// WM_QUIT ends the loop only while the loop runs; before that (a dialog
// during start-up, say) it waits in the queue for the loop.
void MessagePump::Drain() {
  MSG msg;
  while (!m_quit && PeekPostedMessage(msg)) {
    if (msg.message == WM_QUIT && !m_running) {
      return;
    }
    TakePostedMessage(msg);
    if (msg.message == WM_QUIT) {
      m_quit = true;
      m_exitCode = static_cast<int>(msg.wParam);
      QCoreApplication::exit(m_exitCode);
      return;
    }
    // The message may open a modal box, whose own loop must then take the
    // messages behind it: a close or the exit command must not wait for the
    // box to be answered.
    if (MSG next; PeekPostedMessage(next)) {
      Schedule();
    }
    if (!m_preTranslate(msg)) {
      DispatchMessageA(msg);
    }
  }
}

#include "MessagePump.h"

#include <QCoreApplication>
#include <utility>

#include "core/MessageCore.h"
#include "core/Messages.h"

MessagePump::MessagePump(std::function<bool(const MSG&)> preTranslate)
    : m_preTranslate(std::move(preTranslate)) {
  SetPostedMessageHook([this] { Schedule(); });
  Schedule();
}

MessagePump::~MessagePump() { SetPostedMessageHook({}); }

int MessagePump::Run() {
  if (!m_quit) {
    QCoreApplication::exec();
  }
  return m_exitCode;
}

void MessagePump::Schedule() {
  if (m_scheduled || m_quit) {
    return;
  }
  m_scheduled = true;
  QMetaObject::invokeMethod(this, &MessagePump::Drain, Qt::QueuedConnection);
}

void MessagePump::Drain() {
  m_scheduled = false;
  MSG msg;
  while (!m_quit && TakePostedMessage(msg)) {
    if (msg.message == WM_QUIT) {
      m_quit = true;
      m_exitCode = static_cast<int>(msg.wParam);
      QCoreApplication::exit(m_exitCode);
      return;
    }
    if (!m_preTranslate(msg)) {
      DispatchMessageA(msg);
    }
  }
}

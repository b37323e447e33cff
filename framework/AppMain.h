#pragma once

#include <memory>

class PlatformApplication;
class MessagePump;

// The framework's entry code: sets up the platform, runs the application's
// InitInstance, its message loop and its exit processing.
int AfxWinMain(int argc, char** argv);

// Runs the message loop until WM_QUIT; returns its exit code.
int AfxPumpMessages();

// While it lives, keys and posted messages take the framework's way: the
// application's pre-translation first, then dispatch to their window.
class MessageRouting {
 public:
  explicit MessageRouting(PlatformApplication& qtApp);
  ~MessageRouting();
  MessageRouting(const MessageRouting&) = delete;
  MessageRouting& operator=(const MessageRouting&) = delete;

 private:
  PlatformApplication& m_qtApp;
  std::unique_ptr<MessagePump> m_pump;
};

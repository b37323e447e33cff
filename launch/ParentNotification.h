#pragma once

#include "core/LauncherProtocol.h"

// The launcher hears one reason, the first: a close that reaches the frame
// after the exit command or a closed view, before their quit is taken, ends
// the program without a second word.
class ParentNotification {
 public:
  // Sends UWM_BROWSER_CLOSING with `reason` to `launcher`, unless it is 0 or
  // a reason has gone out already. The send is synchronous; its result is of
  // no interest.
  void Send(HWND launcher, LPARAM reason);

 private:
  bool m_sent = false;
};

// The process's notification, to g_hNotifyWnd as start-up wrote it.
void NotifyParentWindow(LPARAM reason);

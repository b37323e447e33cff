#pragma once

#include "core/Messages.h"

// The one message that tells the launcher the browser window is going away;
// lParam says why.
constexpr UINT UWM_BROWSER_CLOSING = WM_USER + 1;

constexpr LPARAM NOTIFY_VIEW_CLOSE = 0;   // a close request reached the browser view
constexpr LPARAM NOTIFY_APP_EXIT = 1;     // the exit command reached the main frame
constexpr LPARAM NOTIFY_FRAME_CLOSE = 2;  // the main frame was closed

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

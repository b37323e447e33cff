#pragma once

#include "core/Messages.h"

// The one message that tells the launcher the browser window is going away;
// lParam says why.
constexpr UINT UWM_BROWSER_CLOSING = WM_USER + 1;

constexpr LPARAM NOTIFY_VIEW_CLOSE = 0;   // a close request reached the browser view
constexpr LPARAM NOTIFY_APP_EXIT = 1;     // the exit command reached the main frame
constexpr LPARAM NOTIFY_FRAME_CLOSE = 2;  // the main frame was closed

// Sends UWM_BROWSER_CLOSING with `reason` to g_hNotifyWnd, unless no launcher
// window was given, and then forgets the launcher's window: whatever else
// closes later, the launcher hears only the first reason. The send is
// synchronous; its result is of no interest.
void NotifyParentWindow(LPARAM reason);

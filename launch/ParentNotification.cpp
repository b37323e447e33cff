#include "ParentNotification.h"

#include "LaunchRequest.h"
#include "core/MessageCore.h"

void NotifyParentWindow(LPARAM reason) {
  if (g_hNotifyWnd == 0) {
    return;
  }
  SendMessageA(g_hNotifyWnd, UWM_BROWSER_CLOSING, 0, reason);
  // The launcher is told once. A close that reaches the frame after the exit
  // command or a closed view, before their quit is taken, ends the program
  // without a second word.
  g_hNotifyWnd = 0;
}

#include "ParentNotification.h"

#include "LaunchRequest.h"
#include "core/MessageCore.h"

void NotifyParentWindow(LPARAM reason) {
  if (g_hNotifyWnd == 0) {
    return;
  }
  SendMessageA(g_hNotifyWnd, UWM_BROWSER_CLOSING, 0, reason);
}

/*
 * Sends the launcher the reason for closing through one object that lives as long as the process,
 * so the first reason wins.
 */
#include "ParentNotification.h"

#include "LaunchRequest.h"
#include "core/MessageCore.h"

void ParentNotification::Send(HWND launcher, LPARAM reason) {
  if (m_sent || launcher == 0) {
    return;
  }
  // Set before the send, so that a call made while it runs sends nothing.
  m_sent = true;
  SendMessageA(launcher, UWM_BROWSER_CLOSING, 0, reason);
}

void NotifyParentWindow(LPARAM reason) {
  static ParentNotification notification;
  notification.Send(g_hNotifyWnd, reason);
}

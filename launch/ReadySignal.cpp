/*
 * Announces the two windows once per process; a call without a launcher does not use up that one
 * chance.
 */
#include "ReadySignal.h"

#include "LaunchRequest.h"
#include "core/MessageCore.h"

void SignalReady(HWND frame, HWND view) {
  static bool signalled = false;
  if (signalled || g_hNotifyWnd == 0) {
    return;
  }
  signalled = true;
  AnnounceReady(g_hNotifyWnd, frame, view);
}

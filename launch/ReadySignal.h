#pragma once

#include "core/WindowTypes.h"

// Tells g_hNotifyWnd, unless no launcher window was given, that the main
// frame and the browser view exist and take its messages, and which windows
// they are. The launcher hears it once in the process's life, at the first
// call: a view made again later is not announced.
void SignalReady(HWND frame, HWND view);

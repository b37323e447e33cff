#pragma once

#include <string>

#include "core/WindowTypes.h"

// What the launcher asked for, read once from the command line at start-up
// and only read afterwards.
extern HWND g_hNotifyWnd;          // the launcher's window; 0: notify nobody
extern std::string g_strPostData;  // "serial=..." or "reference=...", or empty

// Reads the hwnd, serial and reference options of the raw command line into
// g_hNotifyWnd and g_strPostData.
void BuildLaunchRequest(const char* cmdLine);

// The handle as written on the command line, converted exactly as the C
// library's "%u" does; `current` is kept when no number can be read.
HWND ParseWindowHandle(const std::string& text, HWND current);

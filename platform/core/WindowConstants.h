#pragma once

#include "WindowTypes.h"

// The plain values that the window calls take and give, with the original
// platform's numbers: the platform on Qt reads them, the framework passes
// them on, and the program names them without seeing the platform.

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// Lets the window's creator choose the default position or size.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000U);

// A message box with an OK button, and its one answer.
constexpr UINT MB_OK = 0x00000000;
constexpr int IDOK = 1;

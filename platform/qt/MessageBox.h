#pragma once

#include "core/WindowTypes.h"

constexpr UINT MB_OK = 0x00000000;
constexpr int IDOK = 1;

// Shows a message box with an OK button, modal, over `owner` (0: no owner),
// and returns when the user has closed it. Texts are UTF-8.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

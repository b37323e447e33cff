#pragma once

#include "core/WindowConstants.h"
#include "core/WindowTypes.h"

// Shows a message box with an OK button, modal, over `owner` (0: no owner),
// and returns when the user has closed it. Texts are UTF-8.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

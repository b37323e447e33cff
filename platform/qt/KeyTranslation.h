#pragma once

#include <optional>

#include "core/WindowTypes.h"

class QKeyEvent;

// The key message that a Qt key event stands for: WM_KEYDOWN or WM_KEYUP, or
// WM_SYSKEYDOWN / WM_SYSKEYUP while Alt is held; wParam the virtual-key code,
// lParam the repeat count, the Alt context bit and the previous-state bit.
// Keys without a virtual-key code give nothing.
std::optional<MSG> TranslateKeyEvent(const QKeyEvent& event, HWND target);

// The virtual-key code of a Qt key, or 0 for a key that has none.
UINT VirtualKeyOf(int qtKey);

#pragma once

#include <optional>

#include "core/WindowTypes.h"

class QMouseEvent;

// The X-button message that a Qt event of the mouse's back or forward button
// stands for: WM_XBUTTONDOWN for a press (a double click's second press
// too: the windows here take no double clicks) and WM_XBUTTONUP for a
// release, with the button in the high word of wParam. Nothing here reads
// the rest, so it stays 0: the held buttons in wParam's low word and the
// pointer's place in lParam (the modifier keys are GetKeyState's). Other
// buttons give nothing.
std::optional<MSG> TranslateMouseEvent(const QMouseEvent& event, HWND target);

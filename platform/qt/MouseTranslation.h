#pragma once

#include <optional>

#include "core/WindowTypes.h"

class QMouseEvent;
class QPoint;

// The X-button message that a Qt event of the mouse's back or forward button
// stands for: WM_XBUTTONDOWN for a press (a double click's second press
// too: the windows here take no double clicks) and WM_XBUTTONUP for a
// release; wParam the button and the buttons and modifier keys held, lParam
// `position`, the pointer's place in the target window. Other buttons give
// nothing.
std::optional<MSG> TranslateMouseEvent(const QMouseEvent& event, HWND target,
                                       const QPoint& position);

#pragma once

#include "core/WindowTypes.h"

class QWidget;

// The handle of the nearest window of this process that holds `widget`
// (the widget itself included), or 0.
HWND HandleOfWindowHolding(const QWidget* widget);

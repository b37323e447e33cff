#pragma once

#include <span>

#include "Resources.h"

// wParam's high word on a command that an accelerator issued.
constexpr WPARAM kCommandFromAccelerator = WPARAM{1} << 16;

// The command of the accelerator that the key message matches: same virtual
// key, and Shift, Ctrl and Alt held exactly as the entry says. 0 for none.
UINT TranslateAccelerator(std::span<const ACCEL> table, const MSG& msg);

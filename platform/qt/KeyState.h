#pragma once

// The modifier state of a virtual key (VK_SHIFT, VK_CONTROL, VK_MENU): the
// high bit is set while it is held. Other keys read as up.
short GetKeyState(int virtualKey);

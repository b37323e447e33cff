#pragma once

// Whether the X display that DISPLAY names can be reached. Qt's xcb plugin
// ends the process with an abort when it cannot connect, so this is asked
// before Qt's application object is made.
enum class XDisplayReach { NotNamed, Unreachable, Open };

// `display` is DISPLAY's value (nullptr when unset).
XDisplayReach ProbeXDisplay(const char* display);

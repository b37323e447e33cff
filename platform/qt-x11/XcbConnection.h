#pragma once

#include <xcb/xcb.h>

#include <optional>

// Qt's own X connection when Qt runs on xcb; nullptr on any other platform
// (the offscreen one may offer the X11 interface too, with no connection
// behind it) and before the QGuiApplication exists.
xcb_connection_t* QtXcbConnection();

// The root window of the screen that holds `window`; nothing once the
// window is gone.
std::optional<xcb_window_t> RootOf(xcb_connection_t* connection, xcb_window_t window);

#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <optional>

// The pid of the process whose X client created window, as the X server
// knows it (the X Resource extension's client ids), which no other client
// can change; where the server cannot say (no such extension, a client from
// another machine), the _NET_WM_PID of the window or of the top-level it
// lies in. Nothing when the window is gone or neither tells.
std::optional<pid_t> WindowOwnerPid(xcb_connection_t* connection, xcb_window_t window);

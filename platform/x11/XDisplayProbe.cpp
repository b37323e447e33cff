#include "XDisplayProbe.h"

#include <xcb/xcb.h>

XDisplayReach ProbeXDisplay(const char* display) {
  if (display == nullptr || *display == '\0') {
    return XDisplayReach::NotNamed;
  }
  // A connection of its own, closed at once: it costs a local round trip,
  // and Qt opens its own connection right after.
  xcb_connection_t* connection = xcb_connect(display, nullptr);
  const bool open = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return open ? XDisplayReach::Open : XDisplayReach::Unreachable;
}

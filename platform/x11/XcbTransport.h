#pragma once

#include <xcb/xcb.h>

#include "core/MessageCore.h"

// Carries a message to a window of another process (the launcher) as one
// ClientMessage on an xcb connection. Deliver returns once the X server has
// queued the event for the window's client; it never waits for that client,
// so a launcher that stops reading its events cannot hold Quorvel up, and a
// window that is already gone costs nothing.
class XcbTransport final : public RemoteTransport {
 public:
  XcbTransport(xcb_connection_t* connection, xcb_atom_t protocolAtom);

  void Deliver(const MSG& msg, Delivery delivery) override;

 private:
  xcb_connection_t* m_connection;
  xcb_atom_t m_protocolAtom;
};

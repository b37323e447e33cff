#pragma once

#include <xcb/xcb.h>

#include "core/MessageCore.h"

// Carries a message to a window of another process (the launcher) as one
// ClientMessage on an xcb connection, and so the ready event. Each returns
// once the X server has queued the event for the window's client; it never
// waits for that client, so a launcher that stops reading its events cannot
// hold Quorvel up, and a window that is already gone costs nothing.
class XcbTransport final : public RemoteTransport {
 public:
  XcbTransport(xcb_connection_t* connection, xcb_atom_t protocolAtom, xcb_atom_t readyAtom);

  void Deliver(const MSG& msg, Delivery delivery) override;
  void AnnounceReady(HWND recipient, HWND mainWindow, HWND contentWindow) override;

 private:
  void Send(const xcb_client_message_event_t& event);

  xcb_connection_t* m_connection;
  xcb_atom_t m_protocolAtom;
  xcb_atom_t m_readyAtom;
};

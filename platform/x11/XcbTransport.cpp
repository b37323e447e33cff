#include "XcbTransport.h"

#include "WindowMessageProtocol.h"
#include "XcbReply.h"

XcbTransport::XcbTransport(xcb_connection_t* connection, xcb_atom_t protocolAtom,
                           xcb_atom_t readyAtom)
    : m_connection(connection), m_protocolAtom(protocolAtom), m_readyAtom(readyAtom) {}

void XcbTransport::Deliver(const MSG& msg, Delivery delivery) {
  Send(EncodeWindowMessage(msg, delivery, m_protocolAtom));
}

void XcbTransport::AnnounceReady(HWND recipient, HWND mainWindow, HWND contentWindow) {
  Send(EncodeReadyEvent(recipient, mainWindow, contentWindow, m_readyAtom));
}

void XcbTransport::Send(const xcb_client_message_event_t& event) {
  // Event mask 0 sends the event to the client that created the window. The
  // checked request makes the round trip to the server, so the launcher's
  // event is queued before Quorvel goes on to destroy its windows; and the
  // BadWindow of a launcher that has gone ends here, not in Qt's error log.
  const xcb_void_cookie_t cookie =
      xcb_send_event_checked(m_connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                             reinterpret_cast<const char*>(&event));
  const XcbReply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
}

#include "XcbMessageReceiver.h"

#include <QByteArray>

#include <optional>

#include "core/MessageCore.h"
#include "x11/WindowMessageProtocol.h"

namespace {

void Deliver(const WireWindowMessage& wire) {
  const MSG& msg = wire.msg;
  if (wire.delivery == RemoteTransport::Delivery::Posted) {
    PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  } else {
    // The sender does not wait for the result: there is nobody to return it to.
    SendMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  }
}

}  // namespace

XcbMessageReceiver::XcbMessageReceiver(xcb_atom_t protocolAtom) : m_protocolAtom(protocolAtom) {}

bool XcbMessageReceiver::nativeEventFilter(const QByteArray& eventType, void* message,
                                           qintptr* /*result*/) {
  return eventType == "xcb_generic_event_t" && message != nullptr &&
         Receive(*static_cast<const xcb_generic_event_t*>(message));
}

bool XcbMessageReceiver::Receive(const xcb_generic_event_t& event) const {
  if (!IsWindowMessageEvent(event, m_protocolAtom)) {
    return false;
  }
  const std::optional<WireWindowMessage> wire =
      DecodeWindowMessage(ClientMessageOf(event), m_protocolAtom);
  // Only this process's windows: a PostMessageA for any other handle would
  // go back out through the transport.
  if (wire && FindLocalWindow(wire->msg.hwnd) != nullptr) {
    Deliver(*wire);
  }
  return true;
}

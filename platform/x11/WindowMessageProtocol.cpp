/*
 * Packs window messages and ready events into X client messages and unpacks them again. A receiver
 * copies a generic event with ClientMessageOf and passes the copy to a decoder, which returns
 * nothing unless the type and format fit and, for a window message, the delivery flag and reserved
 * field as well. Encoders and decoders share the field indices, so a change to the layout affects
 * both ends of the link. No state is kept here; callers supply the atoms.
 */
#include "WindowMessageProtocol.h"

#include <cstdint>
#include <cstring>

#include "XcbEvent.h"

namespace {

xcb_client_message_event_t ClientMessageTo(HWND window, xcb_atom_t type) {
  xcb_client_message_event_t event;
  // Clears the fields an encoder leaves unset, such as those after the two windows of a ready
  // event, so that no stack contents go over the wire.
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = kClientMessageFormat;
  event.window = window;
  event.type = type;
  return event;
}

bool IsClientMessage(std::uint8_t responseType) {
  return EventKind(responseType) == XCB_CLIENT_MESSAGE;
}

std::optional<RemoteTransport::Delivery> DeliveryFromFlag(std::uint32_t flag) {
  switch (flag) {
    case kSentFlag:
      return RemoteTransport::Delivery::Sent;
    case kPostedFlag:
      return RemoteTransport::Delivery::Posted;
    // An unknown flag is refused, not taken as posted, so the whole message is dropped.
    default:
      return std::nullopt;
  }
}

}  // namespace

xcb_client_message_event_t EncodeWindowMessage(const MSG& msg, RemoteTransport::Delivery delivery,
                                               xcb_atom_t protocolAtom) {
  xcb_client_message_event_t event = ClientMessageTo(msg.hwnd, protocolAtom);
  event.data.data32[kMessageField] = msg.message;
  // The cast keeps the low half of a 64-bit value: 0x100000001 goes out as 1.
  event.data.data32[kWParamField] = static_cast<std::uint32_t>(msg.wParam);
  event.data.data32[kLParamField] = static_cast<std::uint32_t>(msg.lParam);
  event.data.data32[kDeliveryField] =
      delivery == RemoteTransport::Delivery::Sent ? kSentFlag : kPostedFlag;
  event.data.data32[kReservedField] = 0;
  return event;
}

xcb_client_message_event_t EncodeReadyEvent(HWND recipient, HWND mainWindow, HWND contentWindow,
                                            xcb_atom_t readyAtom) {
  xcb_client_message_event_t event = ClientMessageTo(recipient, readyAtom);
  event.data.data32[kReadyFrameField] = mainWindow;
  event.data.data32[kReadyViewField] = contentWindow;
  return event;
}

std::optional<ReadyWindows> DecodeReadyEvent(const xcb_client_message_event_t& event,
                                             xcb_atom_t readyAtom) {
  // XCB_ATOM_NONE is what a failed intern leaves. Without this test, an event whose type is 0
  // would match it.
  if (readyAtom == XCB_ATOM_NONE || !IsClientMessage(event.response_type) ||
      event.format != kClientMessageFormat || event.type != readyAtom) {
    return std::nullopt;
  }
  return ReadyWindows{event.data.data32[kReadyFrameField], event.data.data32[kReadyViewField]};
}

xcb_client_message_event_t ClientMessageOf(const xcb_generic_event_t& event) {
  static_assert(sizeof(xcb_client_message_event_t) <= sizeof(xcb_generic_event_t));
  xcb_client_message_event_t clientMessage;
  // Copying the bytes avoids reading one struct through a pointer to another; the assertion above
  // keeps the copy within the source.
  std::memcpy(&clientMessage, &event, sizeof clientMessage);
  return clientMessage;
}

bool IsWindowMessageEvent(const xcb_generic_event_t& event, xcb_atom_t protocolAtom) {
  // The format and fields are not checked, so an event can pass here and still be refused by
  // DecodeWindowMessage.
  return protocolAtom != XCB_ATOM_NONE && IsClientMessage(event.response_type) &&
         ClientMessageOf(event).type == protocolAtom;
}

std::optional<WireWindowMessage> DecodeWindowMessage(const xcb_client_message_event_t& event,
                                                     xcb_atom_t protocolAtom) {
  // A non-zero reserved field rejects the message, so a sender must clear it, as
  // EncodeWindowMessage does.
  if (protocolAtom == XCB_ATOM_NONE || !IsClientMessage(event.response_type) ||
      event.format != kClientMessageFormat || event.type != protocolAtom ||
      event.data.data32[kReservedField] != 0) {
    return std::nullopt;
  }
  const std::optional<RemoteTransport::Delivery> delivery =
      DeliveryFromFlag(event.data.data32[kDeliveryField]);
  if (!delivery) {
    return std::nullopt;
  }
  // Each parameter is widened by its own type's signedness, as a 32-bit
  // launcher meant it: WPARAM is unsigned, so 0xFFFFFFFF stays 4294967295;
  // LPARAM is signed, so a launcher's -1 arrives as -1 and not as 4294967295.
  const MSG msg{event.window, event.data.data32[kMessageField],
                WPARAM{event.data.data32[kWParamField]},
                LPARAM{static_cast<std::int32_t>(event.data.data32[kLParamField])}};
  return WireWindowMessage{msg, *delivery};
}

// Feeds arbitrary ClientMessage bytes to the window-message and ready-event
// decoders, as any X client can send them to Quorvel's and a launcher's
// windows, and aborts when a decoder takes or drops an event otherwise than
// the launcher guide says, or reads its fields from the wrong places.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "x11/WindowMessageProtocol.h"

namespace {

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The guide's words, written here on their own: a ClientMessage (event 33,
// whatever the server's sent-by-a-client bit) of format 32 whose type is the
// atom.
bool IsClientMessageOfType(const xcb_client_message_event_t& event, xcb_atom_t atom) {
  return atom != XCB_ATOM_NONE && (event.response_type & 0x7F) == 33 && event.format == 32 &&
         event.type == atom;
}

// A window message is well formed when data.l[3] is 0 (posted) or 1 (sent)
// and data.l[4] is 0; data.l[0..2] are the message, wParam and lParam.
void CheckWindowMessage(const xcb_client_message_event_t& event, xcb_atom_t atom) {
  const std::uint32_t* l = event.data.data32;
  const bool wellFormed = IsClientMessageOfType(event, atom) && l[3] <= 1 && l[4] == 0;
  const std::optional<WireWindowMessage> wire = DecodeWindowMessage(event, atom);
  Require(wire.has_value() == wellFormed);
  if (!wire) {
    return;
  }
  Require(wire->msg.hwnd == event.window);
  Require(wire->msg.message == l[0]);
  Require(wire->msg.wParam == l[1]);
  Require(wire->msg.lParam == static_cast<std::int32_t>(l[2]));
  Require((wire->delivery == RemoteTransport::Delivery::Sent) == (l[3] == 1));
  // What decodes encodes back to the same fields.
  const xcb_client_message_event_t again = EncodeWindowMessage(wire->msg, wire->delivery, atom);
  Require(again.window == event.window && again.type == atom && again.format == 32);
  Require(std::memcmp(again.data.data32, l, sizeof event.data.data32) == 0);
}

// The ready event: data.l[0] the frame, data.l[1] the view.
void CheckReadyEvent(const xcb_client_message_event_t& event, xcb_atom_t atom) {
  const std::optional<ReadyWindows> ready = DecodeReadyEvent(event, atom);
  Require(ready.has_value() == IsClientMessageOfType(event, atom));
  if (!ready) {
    return;
  }
  Require(ready->mainWindow == event.data.data32[0]);
  Require(ready->contentWindow == event.data.data32[1]);
  const xcb_client_message_event_t again =
      EncodeReadyEvent(event.window, ready->mainWindow, ready->contentWindow, atom);
  Require(again.window == event.window && again.type == atom && again.format == 32);
  Require(again.data.data32[0] == event.data.data32[0] &&
          again.data.data32[1] == event.data.data32[1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  xcb_generic_event_t generic{};
  xcb_atom_t atom = XCB_ATOM_NONE;
  const std::size_t eventBytes = size < sizeof generic ? size : sizeof generic;
  std::memcpy(&generic, data, eventBytes);
  if (size >= eventBytes + sizeof atom) {
    std::memcpy(&atom, data + eventBytes, sizeof atom);
  }
  const xcb_client_message_event_t event = ClientMessageOf(generic);
  // Every event of the protocol's type is Quorvel's to take, well formed or not.
  Require(IsWindowMessageEvent(generic, atom) ==
          (atom != XCB_ATOM_NONE && (event.response_type & 0x7F) == 33 && event.type == atom));
  CheckWindowMessage(event, atom);
  CheckReadyEvent(event, atom);
  return 0;
}

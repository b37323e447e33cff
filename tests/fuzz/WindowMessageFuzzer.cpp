// Feeds arbitrary ClientMessage bytes to the window-message decoder, as any X
// client can send them to Quorvel's windows, and aborts when a decoded message
// is not exactly what its event says.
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

// The fields a launcher chose: everything but the sequence number, and the
// response type without the server's sent-by-a-client bit.
bool SameOnTheWire(const xcb_client_message_event_t& a, const xcb_client_message_event_t& b) {
  constexpr std::uint8_t kResponseTypeMask = 0x7F;
  return (a.response_type & kResponseTypeMask) == (b.response_type & kResponseTypeMask) &&
         a.format == b.format && a.window == b.window && a.type == b.type &&
         std::memcmp(a.data.data32, b.data.data32, sizeof a.data.data32) == 0;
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

  const std::optional<WireWindowMessage> wire = DecodeWindowMessage(event, atom);
  if (!wire) {
    return 0;
  }
  // Only events of the protocol's type decode, and what decodes is what was sent.
  Require(IsWindowMessageEvent(generic, atom));
  Require(wire->msg.lParam >= INT32_MIN && wire->msg.lParam <= INT32_MAX);
  Require(wire->msg.wParam <= UINT32_MAX);
  Require(SameOnTheWire(EncodeWindowMessage(wire->msg, wire->delivery, atom), event));
  return 0;
}

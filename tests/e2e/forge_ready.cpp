// Sends a launcher's window a ready event that Quorvel did not send, as a
// hostile or confused neighbour on the display could, for the end-to-end
// tests:
//
//   quorvel_forge_ready WINDOW FRAME VIEW
//
// The ready event exactly as Quorvel encodes it, naming FRAME and VIEW, sent
// to WINDOW with event mask 0. Numbers are decimal.
// Exits 1 on a usage error, 2 if WINDOW does not exist, 3 without a display.

#include <xcb/xcb.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "core/LauncherProtocol.h"
#include "x11/WindowMessageProtocol.h"
#include "x11/XcbAtoms.h"

namespace {

constexpr int kUsage = 1;
constexpr int kWindowGone = 2;
constexpr int kNoDisplay = 3;

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

std::optional<uint32_t> ParseNumber(std::string_view text) {
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: quorvel_forge_ready WINDOW FRAME VIEW\n";
    return kUsage;
  }
  const auto window = ParseNumber(argv[1]);
  const auto frame = ParseNumber(argv[2]);
  const auto view = ParseNumber(argv[3]);
  if (!window || !frame || !view) {
    std::cerr << "quorvel_forge_ready: not a number\n";
    return kUsage;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::cerr << "quorvel_forge_ready: cannot open the display\n";
    return kNoDisplay;
  }
  const xcb_client_message_event_t event =
      EncodeReadyEvent(*window, *frame, *view, InternAtom(connection, kReadyAtomName));
  const std::unique_ptr<xcb_generic_error_t, FreeReply> error(xcb_request_check(
      connection, xcb_send_event_checked(connection, 0, *window, XCB_EVENT_MASK_NO_EVENT,
                                         reinterpret_cast<const char*>(&event))));
  xcb_disconnect(connection);
  if (error) {
    std::cerr << "quorvel_forge_ready: window " << *window << " does not exist\n";
    return kWindowGone;
  }
  return EXIT_SUCCESS;
}

// Stands in for a third program on the desktop, for the end-to-end tests: it
// shows a window of its own and prints every window message that reaches
// it, so that a test can tell what Quorvel sent to a window it should not
// have, and what it sent to the root window for everyone to see.
//
//   quorvel_observe_messages
//
// It prints `window=<its window's id> root=<the root window's id>` once its
// window is mapped, then one line per ClientMessage of type
// _QUORVEL_WINDOW_MESSAGE that arrives:
//   at=<window|root> message=N wparam=N lparam=N sent=0|1
// at=root is a message sent to the root window with an event mask that
// reaches every client watching it. It runs until it is ended.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

namespace {

constexpr int kNoDisplay = 3;
constexpr uint16_t kSide = 200;

// Everything on the root window that a client may watch beside the window
// manager: the redirects and button presses belong to one client alone.
constexpr uint32_t kRootEvents =
    XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_ENTER_WINDOW |
    XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_EXPOSURE |
    XCB_EVENT_MASK_VISIBILITY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
    XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE |
    XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_COLOR_MAP_CHANGE;

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
      nullptr));
  return reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
}

xcb_window_t ShowWindow(xcb_connection_t* connection, const xcb_screen_t& screen) {
  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen.root, 0, 0, kSide, kSide, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual, XCB_CW_EVENT_MASK, &events);
  constexpr std::string_view kTitle = "third program";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                      8, kTitle.size(), kTitle.data());
  xcb_map_window(connection, window);
  const uint32_t rootEvents = kRootEvents;
  xcb_change_window_attributes(connection, screen.root, XCB_CW_EVENT_MASK, &rootEvents);
  return window;
}

void Print(const xcb_client_message_event_t& event, xcb_window_t root) {
  std::cout << "at=" << (event.window == root ? "root" : "window")
            << " message=" << event.data.data32[0] << " wparam=" << event.data.data32[1]
            << " lparam=" << event.data.data32[2] << " sent=" << event.data.data32[3] << std::endl;
}

}  // namespace

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::cerr << "quorvel_observe_messages: cannot open the display\n";
    return kNoDisplay;
  }
  const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_atom_t type = Atom(connection, "_QUORVEL_WINDOW_MESSAGE");
  const xcb_window_t window = ShowWindow(connection, screen);
  xcb_flush(connection);
  bool announced = false;
  while (
      const std::unique_ptr<xcb_generic_event_t, FreeReply> event{xcb_wait_for_event(connection)}) {
    const uint8_t kind = event->response_type & 0x7FU;
    if (kind == XCB_MAP_NOTIFY && !announced) {
      std::cout << "window=" << window << " root=" << screen.root << std::endl;
      announced = true;
    }
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
    if (kind == XCB_CLIENT_MESSAGE && message->type == type) {
      Print(*message, screen.root);
    }
  }
  xcb_disconnect(connection);
  return EXIT_SUCCESS;
}

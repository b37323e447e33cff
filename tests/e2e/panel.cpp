// A desktop panel along the bottom of the screen, for the end-to-end tests:
// a dock window that reserves its height with _NET_WM_STRUT_PARTIAL, as a
// taskbar does, so that the window manager leaves it out of _NET_WORKAREA.
//
//   quorvel_panel HEIGHT
//
// It prints "mapped" once the panel is mapped and runs until it is ended.

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
      nullptr));
  return reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const long height = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
  if (height <= 0 || height > 1000 || *end != '\0') {
    std::cerr << "usage: quorvel_panel HEIGHT\n";
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::cerr << "quorvel_panel: cannot open the display\n";
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const auto panelHeight = static_cast<uint16_t>(height);
  const auto top = static_cast<int16_t>(screen->height_in_pixels - panelHeight);
  const xcb_window_t panel = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, panel, screen->root, 0, top,
                    screen->width_in_pixels, panelHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, 0, nullptr);
  const xcb_atom_t dock = Atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel,
                      Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
  // left, right, top, bottom, then the start and end of each along its edge.
  const std::array<uint32_t, 12> strut = {0, 0, 0, panelHeight, 0, 0,
                                          0, 0, 0, 0,           0, screen->width_in_pixels - 1U};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel,
                      Atom(connection, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                      static_cast<uint32_t>(strut.size()), strut.data());
  const std::array<uint32_t, 4> oldStrut = {0, 0, 0, panelHeight};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, Atom(connection, "_NET_WM_STRUT"),
                      XCB_ATOM_CARDINAL, 32, static_cast<uint32_t>(oldStrut.size()),
                      oldStrut.data());
  xcb_map_window(connection, panel);
  xcb_flush(connection);
  std::cout << "mapped" << std::endl;
  while (std::unique_ptr<xcb_generic_event_t, FreeReply>(xcb_wait_for_event(connection))) {
  }
  xcb_disconnect(connection);
  return 0;
}

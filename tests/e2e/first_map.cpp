// Tells which properties a top-level window already had when it was first
// mapped, and which of them changed after, for the end-to-end tests: a
// window that gets its icon or title only after it appeared shows without
// them, or with a stand-in, for a moment.
//
//   quorvel_first_map ATOM...
//
// It prints "ready" once it watches the root window, then for each window
// created as a child of the root (override-redirect ones left out), when
// the window is first mapped, one line:
//   <window id> <ATOM>=0|1 ...
// 1 when the property held a value at the map; and then for each change of
// one of the properties after the map:
//   <window id> changed <ATOM>
// A window already mapped by the time the watcher could select its events
// (a busy machine) is reported as
//   <window id> missed
// since its map was not seen.
// The properties are read as the MapNotify arrives; a change that the X
// server made after the map, even before that read, still comes as a
// PropertyNotify after the MapNotify. It runs until it is ended.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Watched {
  std::string name;
  xcb_atom_t atom;
};

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
      nullptr));
  return reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
}

bool Select(xcb_connection_t* connection, xcb_window_t window, uint32_t events) {
  const Reply<xcb_generic_error_t> error(xcb_request_check(
      connection,
      xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &events)));
  return error == nullptr;
}

bool HasValue(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
      nullptr));
  return reply != nullptr && reply->type != XCB_ATOM_NONE &&
         (reply->value_len > 0 || reply->bytes_after > 0);
}

bool IsMapped(xcb_connection_t* connection, xcb_window_t window) {
  const Reply<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr));
  return reply != nullptr && reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

enum class Watch { kWatching, kMissed, kGone };

// A window mapped before its events were selected sends the watcher no map
// notice. The server is held while the watcher selects and looks, so that
// the window is either still unmapped, and its map will come, or missed.
Watch WatchNewWindow(xcb_connection_t* connection, xcb_window_t window) {
  xcb_grab_server(connection);
  Watch watch = Watch::kGone;
  if (Select(connection, window,
             XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE)) {
    watch = IsMapped(connection, window) ? Watch::kMissed : Watch::kWatching;
  }
  xcb_ungrab_server(connection);
  xcb_flush(connection);
  return watch;
}

void ReportMap(xcb_connection_t* connection, xcb_window_t window,
               const std::vector<Watched>& watched) {
  std::cout << window;
  for (const Watched& property : watched) {
    std::cout << ' ' << property.name << '='
              << (HasValue(connection, window, property.atom) ? 1 : 0);
  }
  std::cout << std::endl;
}

// The changes, after its first map, of a window's watched properties.
void ReportChange(const xcb_property_notify_event_t& notify, const std::vector<Watched>& watched) {
  for (const Watched& property : watched) {
    if (property.atom == notify.atom) {
      std::cout << notify.window << " changed " << property.name << std::endl;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::cerr << "cannot reach the X server\n";
    return 1;
  }
  std::vector<Watched> watched;
  for (int i = 1; i < argc; ++i) {
    watched.push_back({argv[i], Atom(connection, argv[i])});
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!Select(connection, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY)) {
    std::cerr << "cannot watch the root window\n";
    return 1;
  }
  std::cout << "ready" << std::endl;
  std::set<xcb_window_t> waiting;
  std::set<xcb_window_t> mapped;
  while (true) {
    const Reply<xcb_generic_event_t> event(xcb_wait_for_event(connection));
    if (event == nullptr) {
      break;
    }
    const auto type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      const auto* create = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
      if (create->parent == screen->root && create->override_redirect == 0) {
        switch (WatchNewWindow(connection, create->window)) {
          case Watch::kWatching:
            waiting.insert(create->window);
            break;
          case Watch::kMissed:
            std::cout << create->window << " missed" << std::endl;
            break;
          case Watch::kGone:
            break;
        }
      }
    } else if (type == XCB_MAP_NOTIFY) {
      // The window's own map, not the root's report of it.
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
      if (map->event == map->window && waiting.erase(map->window) == 1) {
        mapped.insert(map->window);
        ReportMap(connection, map->window, watched);
      }
    } else if (type == XCB_PROPERTY_NOTIFY) {
      const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
      if (mapped.contains(notify->window)) {
        ReportChange(*notify, watched);
      }
    }
  }
  xcb_disconnect(connection);
  return 0;
}

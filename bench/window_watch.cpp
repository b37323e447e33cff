// Watches the X server for top-level windows becoming viewable: prints
// "ready" once it listens, then one line "<CLOCK_MONOTONIC ns> <window id>"
// for every window mapped as a child of the root (under a window manager,
// the frame it puts around a client, which it maps once the client is
// mapped inside it). Override-redirect windows (menus, tooltips) are left
// out. The moment is taken as the event arrives: the X server sends
// MapNotify while it maps the window, so it is late by one socket wake-up.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool WatchRoot(xcb_connection_t* connection) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  const xcb_void_cookie_t cookie =
      xcb_change_window_attributes_checked(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
  const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
      xcb_request_check(connection, cookie), &std::free);
  return error == nullptr;
}

}  // namespace

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0 || !WatchRoot(connection)) {
    static_cast<void>(std::fputs("cannot watch the X server's root window\n", stderr));
    return 1;
  }
  if (std::puts("ready") < 0 || std::fflush(stdout) != 0) {
    return 1;
  }
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const std::int64_t now = MonotonicNanoseconds();
    if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
      if (map->override_redirect == 0) {
        // The benchmark has gone once its end of the pipe is closed.
        if (std::printf("%lld %u\n", static_cast<long long>(now), map->window) < 0 ||
            std::fflush(stdout) != 0) {
          std::free(event);
          break;
        }
      }
    }
    std::free(event);
  }
  xcb_disconnect(connection);
  return 0;
}

/*
 * Follows one client window through the X events of the test's own connection and keeps the latest
 * state in members that the accessors read. RunUntil drives it all: Qt's wait calls a predicate
 * that first drains the connection through ReadEvents and Take, then asks the caller's condition.
 * Windows under the root are recorded as they are created or configured, and TakeMap picks out the
 * one that holds the client.
 */
#include "TopLevelXWatch.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kWatchdogMs = 20000;
constexpr std::uint8_t kSentBit = 0x80;

struct FreeDeleter {
  void operator()(void* pointer) const { std::free(pointer); }
};

// X puts the border outside width and height, so it counts on both sides: a width of 100 with a
// border of 2 gives 104.
QRect OuterRect(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                std::uint16_t border) {
  return {x, y, width + 2 * border, height + 2 * border};
}

}  // namespace

TopLevelXWatch::TopLevelXWatch(TestXClient& x, xcb_window_t client)
    : m_x(x), m_client(client), m_frameExtents(x.Atom("_NET_FRAME_EXTENTS")) {
  // Both selections go out before the geometry is read, so a change made after that read still
  // arrives as an event.
  x.SelectEvents(x.Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
  x.SelectEvents(client, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
  // The client was made before the watch began: without a window manager it
  // is the outermost window itself.
  m_rootChildren[client] = x.Geometry(client);
  m_clientSize = m_rootChildren[client].size();
}

bool TopLevelXWatch::RunUntil(const std::function<bool()>& done) {
  const bool finished = QTest::qWaitFor(
      [&] {
        ReadEvents();
        return done();
      },
      kWatchdogMs);
  if (!finished) {
    ADD_FAILURE() << "the watchdog fired: what the test waited for on the X server never came";
  }
  return finished;
}

std::optional<QRect> TopLevelXWatch::OuterGeometry() const {
  if (!m_outermost) {
    return std::nullopt;
  }
  // The lookup cannot throw: TakeMap stores the window's rectangle before it sets m_outermost, and
  // entries are not erased.
  return m_rootChildren.at(*m_outermost);
}

// Reads until the connection has nothing more, queued or on the socket: a
// reply awaited while taking an event may have queued further events.
void TopLevelXWatch::ReadEvents() {
  for (;;) {
    const std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(
        xcb_poll_for_event(m_x.Connection()));
    if (event == nullptr) {
      break;
    }
    Take(*event);
  }
}

void TopLevelXWatch::Take(const xcb_generic_event_t& event) {
  switch (event.response_type & ~kSentBit) {
    case XCB_CREATE_NOTIFY: {
      const auto& create = reinterpret_cast<const xcb_create_notify_event_t&>(event);
      if (create.parent == m_x.Root()) {
        m_rootChildren[create.window] =
            OuterRect(create.x, create.y, create.width, create.height, create.border_width);
      }
      break;
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
      // Only the root's own notices are used for position, since those coordinates are relative to
      // the root.
      if (configure.event == m_x.Root()) {
        m_rootChildren[configure.window] = OuterRect(configure.x, configure.y, configure.width,
                                                     configure.height, configure.border_width);
      }
      if (configure.window == m_client) {
        m_clientSize = QSize(configure.width, configure.height);
      }
      break;
    }
    case XCB_MAP_NOTIFY: {
      const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
      if (map.event == m_x.Root()) {
        TakeMap(map.window);
      }
      break;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      if (property.window == m_client && property.atom == m_frameExtents) {
        ++m_frameExtentsChanges;
      }
      break;
    }
    default:
      break;
  }
}

// A window manager that arrives later frames the client after it was first
// mapped: the outermost window is then the new frame.
void TopLevelXWatch::TakeMap(xcb_window_t window) {
  // Other windows mapped under the root are passed over here.
  if (m_x.Outermost(m_client) != window) {
    return;
  }
  if (!m_rootChildren.contains(window)) {
    m_rootChildren[window] = m_x.Geometry(window);
  }
  m_outermost = window;
  // Only the first mapping is kept, while m_outermost moves on to a later frame.
  if (!m_mapped) {
    m_mapped = m_rootChildren[window];
  }
}

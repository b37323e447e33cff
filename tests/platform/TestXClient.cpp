/*
 * Asks the X server about windows over a private XCB connection and turns the raw replies into
 * plain values. The property readers go through Cardinals, which gives an empty list when a
 * property cannot be read, so that a missing property and a vanished window look alike to them.
 * Requests that bring no reply are either flushed, which only sends them, or followed by Sync,
 * which waits until the server has handled them. Events that arrive during a round trip stay in
 * XCB's queue, where TakeQueuedClientMessage and WaitForEvent find them later; both drop the
 * events they pass over.
 */
#include "TestXClient.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// XCB allocates replies and events with malloc, so they must go back through free, not delete.
// unique_ptr doesn't call its deleter on null, so a failed request needs no extra care.
struct FreeDeleter {
  void operator()(void* pointer) const { std::free(pointer); }
};

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeDeleter>;
using EventPtr = std::unique_ptr<xcb_generic_event_t, FreeDeleter>;

// The response type without the bit that says a client sent the event.
constexpr std::uint8_t kResponseTypeMask = 0x7F;

// WM_SIZE_HINTS: the flags, then (after the obsolete position and size) the
// minimum and maximum sizes.
constexpr std::uint32_t kMinimumSizeFlag = 1U << 4;
constexpr std::uint32_t kMaximumSizeFlag = 1U << 5;
// Indexes into the property read as 32-bit values: the flags are value 0, the minimum width and
// height 5 and 6, the maximum 7 and 8.
constexpr std::size_t kSizeHintsFlags = 0;
constexpr std::size_t kSizeHintsMinimum = 5;
constexpr std::size_t kSizeHintsMaximum = 7;

constexpr std::uint32_t kWindowStateAdd = 1;
constexpr std::uint32_t kSourceIsPager = 2;

// Reads two values, so index + 1 must lie within the list; NormalHintsOf checks the length first.
QSize SizeAt(const std::vector<std::uint32_t>& values, std::size_t index) {
  return {static_cast<int>(values[index]), static_cast<int>(values[index + 1])};
}

// Returns a copy, so the result outlives the event, which the caller frees. A ClientMessage made
// with SendEvent arrives as 33 + 128 = 161, and the mask brings it back to 33.
std::optional<xcb_client_message_event_t> AsClientMessage(const xcb_generic_event_t& event) {
  if ((event.response_type & kResponseTypeMask) != XCB_CLIENT_MESSAGE) {
    return std::nullopt;
  }
  xcb_client_message_event_t clientMessage;
  std::memcpy(&clientMessage, &event, sizeof clientMessage);
  return clientMessage;
}

}  // namespace

TestXClient::TestXClient(const char* displayName)
    : m_connection(xcb_connect(displayName, nullptr)) {
  // xcb_connect returns a connection object even when it fails, and that object must be released
  // too. The destructor doesn't run when the constructor throws, hence the disconnect here.
  if (xcb_connection_has_error(m_connection) != 0) {
    xcb_disconnect(m_connection);
    throw std::runtime_error("the test cannot connect to its X server");
  }
  m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

TestXClient::~TestXClient() { xcb_disconnect(m_connection); }

// Creates the atom if the server doesn't have it yet, since only_if_exists is 0. Each call costs a
// round trip.
xcb_atom_t TestXClient::Atom(const char* name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      m_connection,
      xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
}

// The mask replaces the one this client had on the window, so pass all the wanted bits at once.
// Other clients' selections stay as they are.
void TestXClient::SelectEvents(xcb_window_t window, std::uint32_t mask) {
  xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(m_connection);
}

// The id is chosen on the client's side, before the server knows of it. The round trip makes sure
// that the window exists before the id is handed to another connection.
xcb_window_t TestXClient::CreateWindow() {
  const xcb_window_t window = xcb_generate_id(m_connection);
  xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  Sync();
  return window;
}

void TestXClient::DestroyWindow(xcb_window_t window) {
  xcb_destroy_window(m_connection, window);
  Sync();
}

void TestXClient::Send(xcb_window_t destination, const xcb_client_message_event_t& event) {
  xcb_send_event(m_connection, 0, destination, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(m_connection);
}

// The server handles a connection's requests in order, so a reply to this small one means that the
// earlier ones are done.
void TestXClient::Sync() {
  std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

// Doesn't read from the socket: call Sync first to bring in what the server has sent. Messages
// behind the returned one stay queued.
std::optional<xcb_client_message_event_t> TestXClient::TakeQueuedClientMessage() {
  while (const EventPtr event{xcb_poll_for_queued_event(m_connection)}) {
    if (auto clientMessage = AsClientMessage(*event)) {
      return clientMessage;
    }
  }
  return std::nullopt;
}

bool TestXClient::WaitForEvent(const std::function<bool(const xcb_generic_event_t&)>& wanted,
                               std::chrono::milliseconds watchdog) {
  const auto deadline = std::chrono::steady_clock::now() + watchdog;
  pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
  for (;;) {
    // Empty the queue before sleeping: an earlier round trip may already have read the wanted
    // event, and then the socket would have nothing left to wake poll.
    while (const EventPtr event{xcb_poll_for_event(m_connection)}) {
      if (wanted(*event)) {
        return true;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The time left is tested before poll, because a negative timeout would make it wait forever.
    // The deadline is fixed at entry, so a stream of unwanted events doesn't extend the wait.
    if (xcb_connection_has_error(m_connection) != 0 || left.count() <= 0 ||
        poll(&readable, 1, static_cast<int>(left.count())) != 1) {
      return false;
    }
  }
}

std::optional<xcb_client_message_event_t> TestXClient::WaitForClientMessage() {
  std::optional<xcb_client_message_event_t> clientMessage;
  WaitForEvent([&clientMessage](const xcb_generic_event_t& event) {
    clientMessage = AsClientMessage(event);
    return clientMessage.has_value();
  });
  return clientMessage;
}

// A window manager names its check window on the root and on the check window
// itself; a window manager that has ended leaves the root's property behind,
// naming a window that is gone.
bool TestXClient::HasWindowManager() {
  const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
  const std::vector<std::uint32_t> named = Cardinals(m_root, check, XCB_ATOM_WINDOW);
  // The size test guards named[0]. Reading from a window that is gone gives an empty list, which
  // cannot equal a list of one.
  return named.size() == 1 && Cardinals(named[0], check, XCB_ATOM_WINDOW) == named;
}

xcb_window_t TestXClient::Outermost(xcb_window_t window) {
  for (;;) {
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    // A failed query ends the climb at the last window reached; the root itself has no parent and
    // is returned as it is.
    if (tree == nullptr || tree->parent == m_root || tree->parent == XCB_WINDOW_NONE) {
      return window;
    }
    window = tree->parent;
  }
}

QRect TestXClient::Geometry(xcb_window_t window) {
  const ReplyPtr<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
  // The position in the geometry reply is relative to the parent, which may be a frame, so the
  // place on the screen comes from translating the window's inner origin. With a border of 2, an
  // origin at 12,22 and an inside of 100x50 give 10,20 and 104x54.
  const ReplyPtr<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
      m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
  if (geometry == nullptr || origin == nullptr) {
    return {};
  }
  const int border = geometry->border_width;
  return {origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
          geometry->height + 2 * border};
}

NormalSizeHints TestXClient::NormalHintsOf(xcb_window_t window) {
  const std::vector<std::uint32_t> values =
      Cardinals(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
  NormalSizeHints hints;
  // At least nine values are needed, as the maximum height is at index 8. A shorter property
  // leaves both sizes absent.
  if (values.size() <= kSizeHintsMaximum + 1) {
    return hints;
  }
  if ((values[kSizeHintsFlags] & kMinimumSizeFlag) != 0) {
    hints.minimum = SizeAt(values, kSizeHintsMinimum);
  }
  if ((values[kSizeHintsFlags] & kMaximumSizeFlag) != 0) {
    hints.maximum = SizeAt(values, kSizeHintsMaximum);
  }
  return hints;
}

std::optional<MotifHints> TestXClient::MotifHintsOf(xcb_window_t window) {
  const std::vector<std::uint32_t> values =
      Cardinals(window, Atom("_MOTIF_WM_HINTS"), XCB_ATOM_ANY);
  if (values.size() < 3) {
    return std::nullopt;
  }
  return MotifHints{values[0], values[1], values[2]};
}

std::vector<std::string> TestXClient::AllowedActionsOf(xcb_window_t window) {
  std::vector<std::string> names;
  for (const std::uint32_t atom :
       Cardinals(window, Atom("_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM)) {
    const ReplyPtr<xcb_get_atom_name_reply_t> name(
        xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr));
    if (name != nullptr) {
      // The name in the reply has no terminating null, so its length must be passed.
      names.emplace_back(xcb_get_atom_name_name(name.get()),
                         static_cast<std::size_t>(xcb_get_atom_name_name_length(name.get())));
    }
  }
  return names;
}

std::optional<std::array<std::uint32_t, 4>> TestXClient::FrameExtentsOf(xcb_window_t window) {
  const std::vector<std::uint32_t> values =
      Cardinals(window, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  // Absent until four values are there, which lets a test poll this to learn when the window
  // manager has answered.
  if (values.size() != 4) {
    return std::nullopt;
  }
  return std::array<std::uint32_t, 4>{values[0], values[1], values[2], values[3]};
}

void TestXClient::SetFrameExtents(xcb_window_t window,
                                  const std::array<std::uint32_t, 4>& extents) {
  // With format 32 the length counts elements, not bytes: 4 here, not 16.
  xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, Atom("_NET_FRAME_EXTENTS"),
                      XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(extents.size()),
                      extents.data());
  Sync();
}

void TestXClient::AddWindowState(xcb_window_t window, const char* state) {
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = window;
  request.type = Atom("_NET_WM_STATE");
  request.data.data32[0] = kWindowStateAdd;
  request.data.data32[1] = Atom(state);
  request.data.data32[3] = kSourceIsPager;
  // The request goes to the root with the substructure masks, where a window manager listens; the
  // window it concerns is named inside the event. This returns before the window manager has
  // acted, so the caller must wait for the effect.
  xcb_send_event(m_connection, 0, m_root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(m_connection);
}

std::vector<std::uint32_t> TestXClient::Cardinals(xcb_window_t window, xcb_atom_t property,
                                                  xcb_atom_t type) {
  constexpr std::uint32_t kMaxLongs = 64;
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, kMaxLongs),
      nullptr));
  // A property that isn't set comes back with format 0. One of another type than asked for comes
  // back without data, which gives a count of zero below.
  if (reply == nullptr || reply->format != 32) {
    return {};
  }
  // The reply's length is in bytes: 16 bytes make 4 values. At most kMaxLongs values are read, and
  // a longer property is cut there.
  const auto count =
      static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(std::uint32_t);
  std::vector<std::uint32_t> values(count);
  std::memcpy(values.data(), xcb_get_property_value(reply.get()), count * sizeof(std::uint32_t));
  return values;
}

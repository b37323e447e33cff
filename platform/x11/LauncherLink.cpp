/*
 * Opens an X connection with one unmapped window, through which a launcher and the program it
 * started exchange client messages. Outgoing, SendMessage encodes a message and waits for the
 * server's verdict. Incoming, TakeEvents empties xcb's queue and turns what is addressed to the
 * window into a ReadyEvent or ClosingEvent. The object owns the connection and closes it when
 * destroyed. TakeLastEvents has to come before DestroyWindow, because events are matched against
 * the window's id.
 */
#include "LauncherLink.h"

#include <cstdlib>

#include "WindowMessageProtocol.h"
#include "XcbAtoms.h"
#include "XcbEvent.h"
#include "XcbReply.h"
#include "core/LauncherProtocol.h"

namespace {

xcb_window_t RootOf(xcb_connection_t* connection, int screenNumber) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // Stopping at rem == 1 keeps the iterator on a real screen: number 5 on a server with two
  // screens yields the second.
  for (int i = 0; i < screenNumber && screens.rem > 1; ++i) {
    xcb_screen_next(&screens);
  }
  return screens.data->root;
}

std::optional<LauncherEvent> ReadyOf(const xcb_client_message_event_t& event,
                                     xcb_atom_t readyAtom) {
  const std::optional<ReadyWindows> ready = DecodeReadyEvent(event, readyAtom);
  if (!ready) {
    return std::nullopt;
  }
  return ReadyEvent{ready->mainWindow, ready->contentWindow};
}

std::optional<LauncherEvent> ClosingOf(const xcb_client_message_event_t& event,
                                       xcb_atom_t messageAtom) {
  const std::optional<WireWindowMessage> wire = DecodeWindowMessage(event, messageAtom);
  if (!wire || wire->msg.message != UWM_BROWSER_CLOSING) {
    return std::nullopt;
  }
  // The decoder widened lParam as a signed value; the cast restores the bits on the wire, so
  // 0xFFFFFFFF, decoded as -1, becomes 4294967295.
  return ClosingEvent{static_cast<std::uint32_t>(wire->msg.lParam)};
}

}  // namespace

std::optional<LauncherLink> LauncherLink::Open() {
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection) != 0) {
    // xcb_connect returns an object even on failure, and that too must be released.
    xcb_disconnect(connection);
    return std::nullopt;
  }
  return LauncherLink(connection, RootOf(connection, screenNumber));
}

// The window only receives messages: it needs no size, no drawing and no
// mapping.
LauncherLink::LauncherLink(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection),
      root_(root),
      window_(xcb_generate_id(connection)),
      messageAtom_(InternAtom(connection, kWindowMessageAtomName)),
      readyAtom_(InternAtom(connection, kReadyAtomName)) {
  // An input-only window must have depth 0, which XCB_COPY_FROM_PARENT is, and border width 0, or
  // the server refuses it.
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root_, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  // Without the flush the request could wait in xcb's buffer while the window's id is already
  // given to another process.
  xcb_flush(connection_);
}

LauncherLink::LauncherLink(LauncherLink&& other) noexcept
    : connection_(other.connection_),
      root_(other.root_),
      window_(other.window_),
      messageAtom_(other.messageAtom_),
      readyAtom_(other.readyAtom_) {
  // The moved-from object's destructor still runs, as it does for the temporary in Open; the null
  // keeps it from closing the connection.
  other.connection_ = nullptr;
}

LauncherLink::~LauncherLink() {
  if (connection_ != nullptr) {
    DestroyWindow();
    xcb_disconnect(connection_);
  }
}

int LauncherLink::FileDescriptor() const { return xcb_get_file_descriptor(connection_); }

bool LauncherLink::Broken() const { return xcb_connection_has_error(connection_) != 0; }

bool LauncherLink::SendMessage(const MSG& msg, bool sent) const {
  const xcb_client_message_event_t event = EncodeWindowMessage(
      msg, sent ? RemoteTransport::Delivery::Sent : RemoteTransport::Delivery::Posted,
      messageAtom_);
  // With an empty event mask the server delivers to the client that created the window. The answer
  // covers that delivery, not whether the program handled the message, even for a sent one.
  const xcb_void_cookie_t cookie = xcb_send_event_checked(
      connection_, 0, msg.hwnd, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  const XcbReply<xcb_generic_error_t> error(xcb_request_check(connection_, cookie));
  return error == nullptr;
}

std::vector<LauncherEvent> LauncherLink::TakeEvents() const {
  std::vector<LauncherEvent> events;
  while (const XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
    if (EventKind(event->response_type) != XCB_CLIENT_MESSAGE) {
      continue;
    }
    const xcb_client_message_event_t message = ClientMessageOf(*event);
    if (message.window != window_) {
      continue;
    }
    // A type that is neither atom goes to ClosingOf too, whose decoder refuses it.
    const std::optional<LauncherEvent> launcherEvent = message.type == readyAtom_
                                                           ? ReadyOf(message, readyAtom_)
                                                           : ClosingOf(message, messageAtom_);
    if (launcherEvent) {
      events.push_back(*launcherEvent);
    }
  }
  return events;
}

std::vector<LauncherEvent> LauncherLink::TakeLastEvents() const {
  // The focus itself is not used: waiting for the reply makes xcb read and queue the events that
  // came before it.
  const XcbReply<xcb_get_input_focus_reply_t> reply(
      xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  return TakeEvents();
}

void LauncherLink::DestroyWindow() {
  // The destructor calls this again after an explicit call; the cleared id makes the second call
  // do nothing.
  if (window_ != XCB_WINDOW_NONE) {
    xcb_destroy_window(connection_, window_);
    xcb_flush(connection_);
    window_ = XCB_WINDOW_NONE;
  }
}

void LauncherLink::Flush() const { xcb_flush(connection_); }

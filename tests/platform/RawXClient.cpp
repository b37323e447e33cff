/*
 * Talks to the X server over a connection of its own, so that a test can act as a separate client.
 * Requests that later steps rely on are followed by a round trip, and received events pass through
 * one filter that keeps client messages and discards the rest. Replies and events come from xcb as
 * malloc'ed memory, which is why they are released with free.
 */
#include "RawXClient.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kEventWatchdogMs = 20000;

struct FreeDeleter {
  void operator()(void* pointer) const { std::free(pointer); }
};
using EventPointer = std::unique_ptr<xcb_generic_event_t, FreeDeleter>;

// The top bit of the response type marks an event that came through SendEvent, as client messages
// do; it has to go before the type is compared.
constexpr std::uint8_t kResponseTypeMask = 0x7F;

std::optional<xcb_client_message_event_t> AsClientMessage(const EventPointer& event) {
  if ((event->response_type & kResponseTypeMask) != XCB_CLIENT_MESSAGE) {
    return std::nullopt;
  }
  xcb_client_message_event_t clientMessage;
  std::memcpy(&clientMessage, event.get(), sizeof clientMessage);
  return clientMessage;
}

}  // namespace

RawXClient::RawXClient() : m_connection(xcb_connect(nullptr, nullptr)) {
  // xcb_connect reports failure through an error state, not a null pointer, and even a failed
  // connection must be disconnected to free it.
  if (xcb_connection_has_error(m_connection) != 0) {
    xcb_disconnect(m_connection);
    throw std::runtime_error("cannot connect to the test display");
  }
  m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

RawXClient::~RawXClient() { xcb_disconnect(m_connection); }

xcb_atom_t RawXClient::InternAtom(const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(
      xcb_intern_atom_reply(m_connection, cookie, nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RawXClient::CreateWindow() {
  const xcb_window_t window = xcb_generate_id(m_connection);
  xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  // Once the round trip is done the server knows the window, so another client can use its id.
  Sync();
  return window;
}

void RawXClient::DestroyWindow(xcb_window_t window) {
  xcb_destroy_window(m_connection, window);
  Sync();
}

void RawXClient::Send(xcb_window_t destination, const xcb_client_message_event_t& event) {
  xcb_send_event(m_connection, 0, destination, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(m_connection);
}

void RawXClient::Sync() {
  // The reply's content does not matter: asking for the input focus is just a small request that
  // has to be answered.
  std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

std::optional<xcb_client_message_event_t> RawXClient::TakeQueuedClientMessage() {
  while (const EventPointer event{xcb_poll_for_queued_event(m_connection)}) {
    if (auto clientMessage = AsClientMessage(event)) {
      return clientMessage;
    }
  }
  return std::nullopt;
}

std::optional<xcb_client_message_event_t> RawXClient::WaitForClientMessage() {
  pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
  for (;;) {
    // Drain xcb before polling: events it has already read into its own queue no longer make the
    // descriptor readable, and poll would wait for nothing.
    while (const EventPointer event{xcb_poll_for_event(m_connection)}) {
      if (auto clientMessage = AsClientMessage(event)) {
        return clientMessage;
      }
    }
    if (xcb_connection_has_error(m_connection) != 0 || poll(&readable, 1, kEventWatchdogMs) != 1) {
      return std::nullopt;
    }
  }
}

#pragma once

#include <xcb/xcb.h>

#include <optional>

// A second X client on the test display, as a launcher is: it owns its own
// windows, sends events on its own connection and reads its events only when
// the test says so.
class RawXClient {
 public:
  RawXClient();
  ~RawXClient();
  RawXClient(const RawXClient&) = delete;
  RawXClient& operator=(const RawXClient&) = delete;
  RawXClient(RawXClient&&) = delete;
  RawXClient& operator=(RawXClient&&) = delete;

  xcb_atom_t InternAtom(const char* name);
  xcb_window_t CreateWindow();
  void DestroyWindow(xcb_window_t window);

  // Sends the event to the client that created `destination`, as the launcher
  // does, and flushes it to the server.
  void Send(xcb_window_t destination, const xcb_client_message_event_t& event);

  // A round trip to the server: every event the server queued for this client
  // before it has been read when this returns.
  void Sync();

  // The next ClientMessage already read from the server, if any.
  std::optional<xcb_client_message_event_t> TakeQueuedClientMessage();

  // The next ClientMessage, waiting for it; nothing if the watchdog fires.
  std::optional<xcb_client_message_event_t> WaitForClientMessage();

 private:
  xcb_connection_t* m_connection;
  xcb_window_t m_root = 0;
};

#pragma once

#include <xcb/xcb.h>

#include <optional>

#include "core/MessageCore.h"
#include "core/WindowTypes.h"

// The wire format of a window message between Quorvel and its launcher: one
// X11 ClientMessage event, format 32, whose message type is this atom.
//   data.l[0] message number   data.l[1] wParam (32 bits)   data.l[2] lParam (32 bits)
//   data.l[3] 1 sent, 0 posted data.l[4] 0
// Xcb types only, so that the decoder can be fuzzed without Qt or a display.
inline constexpr char kWindowMessageAtomName[] = "_QUORVEL_WINDOW_MESSAGE";

// The one event that tells the launcher the windows exist and can take its
// messages: a ClientMessage of its own type, so that no window message the
// launcher uses can be taken for it.
//   data.l[0] the main window  data.l[1] the window inside it  data.l[2..4] 0
inline constexpr char kReadyAtomName[] = "_QUORVEL_READY";

// A window message as it came off the wire: the message for the window the
// event names, and whether its sender sent or posted it.
struct WireWindowMessage {
  MSG msg;
  RemoteTransport::Delivery delivery = RemoteTransport::Delivery::Posted;
};

// The event that carries `msg` to its window; wParam and lParam keep their low
// 32 bits.
xcb_client_message_event_t EncodeWindowMessage(const MSG& msg, RemoteTransport::Delivery delivery,
                                               xcb_atom_t protocolAtom);

// The ready event for `recipient`.
xcb_client_message_event_t EncodeReadyEvent(HWND recipient, HWND mainWindow, HWND contentWindow,
                                            xcb_atom_t readyAtom);

// The event's bytes read as a ClientMessage, whatever its response type.
xcb_client_message_event_t ClientMessageOf(const xcb_generic_event_t& event);

// Whether the event is a ClientMessage of the protocol's message type, well
// formed or not: such events are Quorvel's to take, and nobody else's.
bool IsWindowMessageEvent(const xcb_generic_event_t& event, xcb_atom_t protocolAtom);

// The message a well-formed event carries; nothing for any other event.
std::optional<WireWindowMessage> DecodeWindowMessage(const xcb_client_message_event_t& event,
                                                     xcb_atom_t protocolAtom);

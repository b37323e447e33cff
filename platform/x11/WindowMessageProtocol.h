#pragma once

#include <xcb/xcb.h>

#include <optional>

#include "core/LauncherProtocol.h"
#include "core/MessageCore.h"
#include "core/WindowTypes.h"

// The wire format of the launcher protocol (core/LauncherProtocol.h) in
// xcb's types: a window message between Quorvel and its launcher, and the
// ready event. Xcb types only, so that the decoders can be fuzzed without Qt
// or a display.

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

// The windows a ready event names: the main window and the window inside it.
struct ReadyWindows {
  HWND mainWindow = 0;
  HWND contentWindow = 0;
};

// The ready event for `recipient`.
xcb_client_message_event_t EncodeReadyEvent(HWND recipient, HWND mainWindow, HWND contentWindow,
                                            xcb_atom_t readyAtom);

// The windows a ready event names; nothing for an event that is not one.
// The fields after the two windows are not looked at.
std::optional<ReadyWindows> DecodeReadyEvent(const xcb_client_message_event_t& event,
                                             xcb_atom_t readyAtom);

// The event's bytes read as a ClientMessage, whatever its response type.
xcb_client_message_event_t ClientMessageOf(const xcb_generic_event_t& event);

// Whether the event is a ClientMessage of the protocol's message type, well
// formed or not: such events are Quorvel's to take, and nobody else's.
bool IsWindowMessageEvent(const xcb_generic_event_t& event, xcb_atom_t protocolAtom);

// The message a well-formed event carries; nothing for any other event.
std::optional<WireWindowMessage> DecodeWindowMessage(const xcb_client_message_event_t& event,
                                                     xcb_atom_t protocolAtom);

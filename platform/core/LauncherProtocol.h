#pragma once

#include <cstddef>
#include <cstdint>

#include "Messages.h"
#include "WindowTypes.h"

// What Quorvel and the programs that launch it agree on: the program, the
// launch tool, the example launcher and the tests' helpers all take these
// from here. Numbers and names only, no X and no Qt, so that every side may
// include it; docs/launcher.md gives launcher authors the same values.

// The one message that tells the launcher the browser window is going away;
// lParam says why.
constexpr UINT UWM_BROWSER_CLOSING = WM_USER + 1;

constexpr LPARAM NOTIFY_VIEW_CLOSE = 0;   // a close request reached the browser view
constexpr LPARAM NOTIFY_APP_EXIT = 1;     // the exit command reached the main frame
constexpr LPARAM NOTIFY_FRAME_CLOSE = 2;  // the main frame was closed

// The framework's exit command, which a launcher may send the frame as
// WM_COMMAND's wParam; the framework's other command ids sit beside it in
// its own list.
constexpr UINT ID_APP_EXIT = 57665;

// A window message between the processes travels as one X11 ClientMessage
// event of format 32 whose message type is this atom, its fields in
// data.l[0..4]; the ready event is a ClientMessage of its own type, so that
// no window message a launcher uses can be taken for it.
inline constexpr char kWindowMessageAtomName[] = "_QUORVEL_WINDOW_MESSAGE";
inline constexpr char kReadyAtomName[] = "_QUORVEL_READY";
inline constexpr std::uint8_t kClientMessageFormat = 32;

// data.l of a window message.
enum WindowMessageField : std::size_t {
  kMessageField,   // the message number
  kWParamField,    // wParam, its low 32 bits
  kLParamField,    // lParam, its low 32 bits
  kDeliveryField,  // kSentFlag or kPostedFlag
  kReservedField,  // 0
};
inline constexpr std::uint32_t kSentFlag = 1;
inline constexpr std::uint32_t kPostedFlag = 0;

// data.l of the ready event; the fields after these are 0.
enum ReadyField : std::size_t {
  kReadyFrameField,  // the main frame's window
  kReadyViewField,   // the browser view's window, inside the frame
};

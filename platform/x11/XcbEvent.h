#pragma once

#include <xcb/xcb.h>

#include <cstdint>

// The kind of an event, whoever made it: the X server sets the top bit of
// the response type in every event that a client sent with SendEvent (which
// is how every ClientMessage arrives).
inline std::uint8_t EventKind(std::uint8_t responseType) {
  constexpr std::uint8_t kSentByClientBit = 0x80;
  return responseType & static_cast<std::uint8_t>(~kSentByClientBit);
}

inline std::uint8_t EventKind(const xcb_generic_event_t& event) {
  return EventKind(event.response_type);
}

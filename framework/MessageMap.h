#pragma once

#include <cstdint>
#include <type_traits>

#include "core/Messages.h"

class CCmdTarget;

// A message map is a static table of (message, command id, handler) entries
// in each class's .cpp file, chained to its base class's map. The builders
// below take a member function of the right signature and nothing else, so a
// handler of the wrong kind does not compile; nor does an entry in a class's
// map whose handler is of another class than that one or a base of it, which
// would call the handler on an object of the wrong class.

using MessageHandler = LRESULT (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
  UINT message;  // WM_COMMAND for command entries
  UINT command;  // the command id of a command entry, 0 otherwise
  MessageHandler handler;
};

struct MessageMap {
  const MessageMap* base;
  // The class's own first entry for the message and command id, or nullptr.
  const MessageMapEntry* (*ownEntry)(UINT message, UINT command);
};

// The first entry for the message (and command id) in the map or its bases.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT command);

// An entry whose handler is a member of Class.
template <class Class>
struct HandlerEntry {
  MessageMapEntry entry;
};

// An entry in T's map: only one whose handler is of T or of a base of T.
template <class T>
struct MessageMapEntryOf {
  template <class Class>
  requires std::is_base_of_v<Class, T>
  // NOLINTNEXTLINE(google-explicit-constructor): the map's entries are written as a braced list
  constexpr MessageMapEntryOf(HandlerEntry<Class> handler) : entry(handler.entry) {}

  MessageMapEntry entry;
};

namespace message_map_detail {

template <class>
struct MemberOf;
template <class T, class R, class... Args>
struct MemberOf<R (T::*)(Args...)> {
  using Class = T;
};

template <auto Handler>
using ClassOf = typename MemberOf<decltype(Handler)>::Class;

template <auto Handler>
LRESULT CallWithoutArguments(CCmdTarget& target, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  (static_cast<ClassOf<Handler>&>(target).*Handler)();
  return 0;
}

// Key messages carry the virtual key in wParam, the repeat count in the low
// word of lParam and the key flags in its high word.
template <auto Handler>
LRESULT CallWithKey(CCmdTarget& target, WPARAM wParam, LPARAM lParam) {
  const auto bits = static_cast<std::uint32_t>(lParam);
  (static_cast<ClassOf<Handler>&>(target).*Handler)(static_cast<UINT>(wParam), bits & 0xFFFFU,
                                                    bits >> 16U);
  return 0;
}

}  // namespace message_map_detail

// A window message handled by `void Handler()`.
template <auto Handler>
constexpr HandlerEntry<message_map_detail::ClassOf<Handler>> HandleMessage(UINT message) {
  return {{message, 0, &message_map_detail::CallWithoutArguments<Handler>}};
}

// A command handled by `void Handler()`.
template <auto Handler>
constexpr HandlerEntry<message_map_detail::ClassOf<Handler>> HandleCommand(UINT command) {
  return {{WM_COMMAND, command, &message_map_detail::CallWithoutArguments<Handler>}};
}

// WM_KEYDOWN handled by `void Handler(UINT nChar, UINT nRepCnt, UINT nFlags)`.
template <auto Handler>
constexpr HandlerEntry<message_map_detail::ClassOf<Handler>> HandleKeyDown() {
  return {{WM_KEYDOWN, 0, &message_map_detail::CallWithKey<Handler>}};
}

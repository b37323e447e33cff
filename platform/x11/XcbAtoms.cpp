#include "XcbAtoms.h"

#include <cstdint>
#include <vector>

#include "XcbReply.h"

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
  return InternAtoms(connection, std::array<std::string_view, 1>{name})[0];
}

void InternAtoms(xcb_connection_t* connection, std::span<const std::string_view> names,
                 std::span<xcb_atom_t> atoms) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  cookies.reserve(names.size());
  for (const std::string_view name : names) {
    cookies.push_back(
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()));
  }
  for (std::size_t i = 0; i < cookies.size(); ++i) {
    if (i >= atoms.size()) {
      // No place for it: its answer must not wait in xcb's queue for ever.
      xcb_discard_reply(connection, cookies[i].sequence);
      continue;
    }
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookies[i], nullptr));
    atoms[i] = reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
  }
}

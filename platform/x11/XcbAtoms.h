#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// The atom of `name`, made if the X server has none yet; XCB_ATOM_NONE if the
// server does not answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name);

// The atoms of `names` in their order, as InternAtom gives them. All are
// asked for before any answer is awaited, so that the X server is waited for
// once, not once a name.
void InternAtoms(xcb_connection_t* connection, std::span<const std::string_view> names,
                 std::span<xcb_atom_t> atoms);

template <std::size_t N>
std::array<xcb_atom_t, N> InternAtoms(xcb_connection_t* connection,
                                      const std::array<std::string_view, N>& names) {
  std::array<xcb_atom_t, N> atoms{};
  InternAtoms(connection, names, atoms);
  return atoms;
}

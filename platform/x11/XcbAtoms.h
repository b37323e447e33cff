#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The atom of `name`, made if the X server has none yet; XCB_ATOM_NONE if the
// server does not answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name);

// The atoms of `names` in their order, as InternAtom gives them. All are
// asked for before any answer is awaited, so that the X server is waited for
// once, not once a name.
void InternAtoms(xcb_connection_t* connection, std::span<const std::string_view> names,
                 std::span<xcb_atom_t> atoms);

// Asks the X server for atoms ahead of their use, without waiting for its
// answers: while it lives, InternAtoms on its connection takes the answer to
// a request sent here, come meanwhile, in the place of asking again. The
// program asks for its platform's atoms just before the browser engine's
// start, one long call in which the X server answers them. The answers that
// nobody took are dropped when it goes. One lives at a time; a second one
// asks for nothing.
class AtomPrefetch {
 public:
  AtomPrefetch(xcb_connection_t* connection, std::span<const std::string_view> names);
  ~AtomPrefetch();
  AtomPrefetch(const AtomPrefetch&) = delete;
  AtomPrefetch& operator=(const AtomPrefetch&) = delete;
  AtomPrefetch(AtomPrefetch&&) = delete;
  AtomPrefetch& operator=(AtomPrefetch&&) = delete;

  // The request sent ahead for `name` on `connection`, taken out, if any.
  static std::optional<xcb_intern_atom_cookie_t> Take(xcb_connection_t* connection,
                                                      std::string_view name);

 private:
  xcb_connection_t* m_connection;
  std::vector<std::pair<std::string, xcb_intern_atom_cookie_t>> m_asked;
};

template <std::size_t N>
std::array<xcb_atom_t, N> InternAtoms(xcb_connection_t* connection,
                                      const std::array<std::string_view, N>& names) {
  std::array<xcb_atom_t, N> atoms{};
  InternAtoms(connection, names, atoms);
  return atoms;
}

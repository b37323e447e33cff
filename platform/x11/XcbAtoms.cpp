/*
 * Turns names into X atoms with as few round trips as possible. An AtomPrefetch sends its requests
 * early and keeps the cookies; InternAtoms later takes those that match its connection and names,
 * asks for the rest, and then collects the replies. The two meet through one global pointer to the
 * live prefetch. The prefetch must be destroyed before its connection is closed, since its
 * destructor still uses it.
 */
#include "XcbAtoms.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "XcbReply.h"

namespace {

AtomPrefetch* g_livePrefetch = nullptr;

xcb_intern_atom_cookie_t AskForAtom(xcb_connection_t* connection, std::string_view name) {
  // The 0 is only_if_exists: the server creates an atom that does not exist yet.
  return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
}

}  // namespace

AtomPrefetch::AtomPrefetch(xcb_connection_t* connection, std::span<const std::string_view> names)
    : m_connection(connection) {
  // With another prefetch live, or no connection, this one stays inert: it asks nothing and its
  // destructor leaves the global pointer alone.
  if (g_livePrefetch != nullptr || connection == nullptr) {
    return;
  }
  m_asked.reserve(names.size());
  for (const std::string_view name : names) {
    m_asked.emplace_back(std::string(name), AskForAtom(connection, name));
  }
  xcb_flush(connection);
  g_livePrefetch = this;
}

AtomPrefetch::~AtomPrefetch() {
  if (g_livePrefetch != this) {
    return;
  }
  for (const auto& [name, cookie] : m_asked) {
    // Replies nobody took would otherwise stay in xcb's queue.
    xcb_discard_reply(m_connection, cookie.sequence);
  }
  g_livePrefetch = nullptr;
}

std::optional<xcb_intern_atom_cookie_t> AtomPrefetch::Take(xcb_connection_t* connection,
                                                           std::string_view name) {
  if (g_livePrefetch == nullptr || g_livePrefetch->m_connection != connection) {
    return std::nullopt;
  }
  auto& asked = g_livePrefetch->m_asked;
  const auto found = std::find_if(asked.begin(), asked.end(),
                                  [&](const auto& entry) { return entry.first == name; });
  if (found == asked.end()) {
    return std::nullopt;
  }
  const xcb_intern_atom_cookie_t cookie = found->second;
  // A cookie's reply can be read just once, so the entry goes; a later request for the same name
  // asks the server anew.
  asked.erase(found);
  return cookie;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
  return InternAtoms(connection, std::array<std::string_view, 1>{name})[0];
}

void InternAtoms(xcb_connection_t* connection, std::span<const std::string_view> names,
                 std::span<xcb_atom_t> atoms) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  cookies.reserve(names.size());
  for (const std::string_view name : names) {
    const std::optional<xcb_intern_atom_cookie_t> askedAhead = AtomPrefetch::Take(connection, name);
    cookies.push_back(askedAhead ? *askedAhead : AskForAtom(connection, name));
  }
  // Waiting starts after the last request is sent, so ten new names share one round trip instead
  // of taking ten.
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

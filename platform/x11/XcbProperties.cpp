/*
 * Reads and replaces 32-bit window properties over xcb. A read is a request and then its reply:
 * ReadProperty32 chains the two at a round trip per call, while callers holding several cookies
 * can send all requests first. Errors end here: a read gives nothing, a write just returns.
 */
#include "XcbProperties.h"

#include <cstring>

#include "XcbReply.h"

std::optional<std::vector<std::uint32_t>> ReadProperty32(xcb_connection_t* connection,
                                                         xcb_window_t window, xcb_atom_t property,
                                                         xcb_atom_t type, std::uint32_t longs) {
  return Property32Reply(connection, RequestProperty32(connection, window, property, type, longs),
                         type);
}

xcb_get_property_cookie_t RequestProperty32(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t property, xcb_atom_t type,
                                            std::uint32_t longs) {
  // The first 0 leaves the property in place, the second reads from its start. A longer property
  // is cut without notice: with `longs` 2, five values come back as the first two.
  return xcb_get_property(connection, 0, window, property, type, 0, longs);
}

std::optional<std::vector<std::uint32_t>> Property32Reply(xcb_connection_t* connection,
                                                          xcb_get_property_cookie_t cookie,
                                                          xcb_atom_t type) {
  xcb_generic_error_t* error = nullptr;
  const XcbReply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, cookie, &error));
  const XcbReply<xcb_generic_error_t> dropped(error);
  // A null reply covers an error and a broken connection. A missing property still gets a reply,
  // with format 0. `type` must be a concrete type, since the reply carries the property's actual
  // one.
  if (reply == nullptr || reply->format != 32 || reply->type != type) {
    return std::nullopt;
  }
  // The length is in bytes: 12 make three values.
  const int length = xcb_get_property_value_length(reply.get());
  std::vector<std::uint32_t> values(static_cast<std::size_t>(length) / sizeof(std::uint32_t));
  std::memcpy(values.data(), xcb_get_property_value(reply.get()),
              values.size() * sizeof(std::uint32_t));
  return values;
}

void WriteProperty32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                     xcb_atom_t type, const std::vector<std::uint32_t>& values) {
  // Checked, so that a window gone meanwhile ends here and not in Qt's log.
  const xcb_void_cookie_t cookie =
      xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                                  static_cast<std::uint32_t>(values.size()), values.data());
  const XcbReply<xcb_generic_error_t> error(xcb_request_check(connection, cookie));
}

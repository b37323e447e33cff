/*
 * Opens a short-lived X connection, asks whether two extensions are present and closes it again.
 */
#include "RenderingExtensions.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <string_view>

#include "XcbReply.h"

namespace {

xcb_query_extension_cookie_t AskFor(xcb_connection_t* connection, std::string_view name) {
  return xcb_query_extension(connection, static_cast<std::uint16_t>(name.size()), name.data());
}

bool ExtensionPresent(xcb_connection_t* connection, xcb_query_extension_cookie_t cookie) {
  const XcbReply<xcb_query_extension_reply_t> reply(
      xcb_query_extension_reply(connection, cookie, nullptr));
  // A missing reply, as after a lost connection, counts as an absent extension.
  return reply != nullptr && reply->present != 0;
}

}  // namespace

RenderingExtensions QueryRenderingExtensions() {
  RenderingExtensions extensions;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) == 0) {
    const xcb_query_extension_cookie_t dri3 = AskFor(connection, "DRI3");
    // Both requests go out before the first reply is awaited; waiting in between would cost a
    // second round trip.
    const xcb_query_extension_cookie_t nvidiaGlx = AskFor(connection, "NV-GLX");
    extensions.dri3 = ExtensionPresent(connection, dri3);
    extensions.nvidiaGlx = ExtensionPresent(connection, nvidiaGlx);
  }
  // A failed connection also has to be released, so this stands outside the check.
  xcb_disconnect(connection);
  return extensions;
}

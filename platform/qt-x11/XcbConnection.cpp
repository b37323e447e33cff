/*
 * Finds the X connection Qt already holds, and asks the server over it which root a window belongs
 * to.
 */
#include "XcbConnection.h"

#include <QGuiApplication>

#include "x11/XcbReply.h"

xcb_connection_t* QtXcbConnection() {
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
    return nullptr;
  }
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

// Blocks for a round trip to the server; a failed request yields a null reply, hence nullopt.
std::optional<xcb_window_t> RootOf(xcb_connection_t* connection, xcb_window_t window) {
  const XcbReply<xcb_get_geometry_reply_t> reply(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  return reply == nullptr ? std::nullopt : std::optional<xcb_window_t>(reply->root);
}

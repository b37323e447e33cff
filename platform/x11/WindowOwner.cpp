#include "WindowOwner.h"

#include <xcb/res.h>

#include <cstdint>

#include "XcbAtoms.h"
#include "XcbReply.h"

namespace {

constexpr std::uint8_t kFormat32 = 32;

std::optional<pid_t> ClientPid(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_res_id);
  if (extension == nullptr || extension->present == 0) {
    return std::nullopt;
  }
  // Any resource id names the client that created it.
  const xcb_res_client_id_spec_t asked{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
  const XcbReply<xcb_res_query_client_ids_reply_t> reply(xcb_res_query_client_ids_reply(
      connection, xcb_res_query_client_ids(connection, 1, &asked), nullptr));
  if (reply == nullptr) {
    return std::nullopt;
  }
  for (xcb_res_client_id_value_iterator_t ids = xcb_res_query_client_ids_ids_iterator(reply.get());
       ids.rem > 0; xcb_res_client_id_value_next(&ids)) {
    // Each answer names what it asked for, then carries the value.
    const auto& [answered, valueLength] = *ids.data;
    if ((answered.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 &&
        xcb_res_client_id_value_value_length(ids.data) == 1) {
      return static_cast<pid_t>(*xcb_res_client_id_value_value(ids.data));
    }
  }
  return std::nullopt;
}

std::optional<pid_t> WmPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmPid) {
  const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, wmPid, XCB_ATOM_CARDINAL, 0, 1),
      nullptr));
  if (reply == nullptr || reply->format != kFormat32 ||
      xcb_get_property_value_length(reply.get()) != sizeof(std::uint32_t)) {
    return std::nullopt;
  }
  return static_cast<pid_t>(
      *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())));
}

xcb_window_t ParentOf(xcb_connection_t* connection, xcb_window_t window) {
  const XcbReply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
  return tree == nullptr || tree->parent == tree->root ? xcb_window_t{XCB_WINDOW_NONE}
                                                       : tree->parent;
}

// Only top-levels carry _NET_WM_PID: a child window, such as a view, is
// taken as its top-level's.
std::optional<pid_t> TopLevelWmPid(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_atom_t wmPid = InternAtom(connection, "_NET_WM_PID");
  for (xcb_window_t at = window; at != XCB_WINDOW_NONE; at = ParentOf(connection, at)) {
    if (const std::optional<pid_t> pid = WmPid(connection, at, wmPid)) {
      return pid;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<pid_t> WindowOwnerPid(xcb_connection_t* connection, xcb_window_t window) {
  // The server answers for the client an id's bits name, whether or not
  // that client made such a window: only a window that exists has an owner.
  const XcbReply<xcb_get_window_attributes_reply_t> exists(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr));
  if (exists == nullptr) {
    return std::nullopt;
  }
  if (const std::optional<pid_t> pid = ClientPid(connection, window)) {
    return pid;
  }
  return TopLevelWmPid(connection, window);
}

#pragma once

#include <xcb/xcb.h>

#include <string_view>

// The atom of `name`, made if the X server has none yet; XCB_ATOM_NONE if the
// server does not answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name);

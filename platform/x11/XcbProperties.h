#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

// A window's property of 32-bit values, read whole up to `longs` values;
// nothing if the window is gone, has no such property or it is of another
// type or format.
std::optional<std::vector<std::uint32_t>> ReadProperty32(xcb_connection_t* connection,
                                                         xcb_window_t window, xcb_atom_t property,
                                                         xcb_atom_t type, std::uint32_t longs);

// The same in two steps, so that several reads can be asked for before the
// X server is waited for: the request, then its answer, which must be taken
// once for every request.
xcb_get_property_cookie_t RequestProperty32(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t property, xcb_atom_t type,
                                            std::uint32_t longs);
std::optional<std::vector<std::uint32_t>> Property32Reply(xcb_connection_t* connection,
                                                          xcb_get_property_cookie_t cookie,
                                                          xcb_atom_t type);

// Replaces a window's property with 32-bit values; nothing if the window is
// gone.
void WriteProperty32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                     xcb_atom_t type, const std::vector<std::uint32_t>& values);

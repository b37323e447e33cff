#pragma once

#include <optional>
#include <string>

// The program talks to other processes through X11 window messages, so Qt
// always runs on its xcb platform: on a Wayland session through XWayland,
// whatever Qt would pick by itself. Call before Qt's application object is
// made.
//
// Returns the platform that QT_QPA_PLATFORM named when it was another one:
// that choice is not followed. Options given to xcb itself ("xcb:...") stay.
std::optional<std::string> UseXcbPlatform();

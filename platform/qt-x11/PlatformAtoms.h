#pragma once

#include <memory>

#include "x11/XcbAtoms.h"

// Asks Qt's X connection ahead for the atoms of the platform's X parts (the
// message transport, the foreign-event guard, the fixed-size hints and the
// frames' window-manager helper), which are made in the moments after the
// browser engine's start; nothing on any other platform. Keep it until they
// are made.
std::unique_ptr<AtomPrefetch> PrefetchPlatformAtoms();

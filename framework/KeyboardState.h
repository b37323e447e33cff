#pragma once

// The modifier keys' state, as a program reads it while it takes a key: the
// platform's own call, which the framework's API offers as the original
// framework offered its platform's, so that a program needs no header of
// the platform on Qt.
#include "qt/KeyState.h"  // IWYU pragma: export

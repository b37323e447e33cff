#pragma once

#include <QtGlobal>

// The X11 window `id` is one of this process's top-level windows: a frame,
// a message box, a dialog, a pop-up.
bool IsOwnTopLevelWindow(quintptr id);

// A drag of this process's own (the browser's page dragging a selection,
// say) is under way.
bool OwnDragUnderWay();

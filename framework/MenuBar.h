#pragma once

#include "Resources.h"

class QMenuBar;

// The menu bar of a menu resource; each item posts its command to the window
// that holds the bar.
QMenuBar* CreateMenuBar(const MenuResource& menu);

#pragma once

#include <cstdint>
#include <vector>

// The rule for a window whose size is fixed: the window manager offers
// neither resizing nor maximising it, by its size hints (minimum = maximum)
// and by its Motif hints alike. Some window managers go by the Motif hints
// alone, and Qt's always offer the resize function and the resize handle.

// _MOTIF_WM_HINTS (flags, functions, decorations, input mode, status; a
// missing property as none) changed so that they offer neither the resize
// nor the maximise function, nor the resize handle or the maximise button,
// and everything else as before.
std::vector<std::uint32_t> MotifHintsWithoutSizing(std::vector<std::uint32_t> hints);

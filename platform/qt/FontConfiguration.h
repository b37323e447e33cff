#pragma once

// Loads the desktop's font configuration (fontconfig's: its configuration
// files and font caches, which Qt and the browser engine both draw text
// with). Otherwise the engine's start loads it on the application's thread,
// before the page is asked for: 6 to 7 ms from a warm cache, about 25 from a
// cold one.
void LoadFontConfiguration();

#include "FontConfiguration.h"

#include <fontconfig/fontconfig.h>

// A configuration that cannot be loaded here cannot be loaded later either;
// Qt reports that when it first needs a font.
void LoadFontConfiguration() { static_cast<void>(FcInit()); }

#include "LoadsAhead.h"

#include <fontconfig/fontconfig.h>

// A configuration that cannot be loaded here cannot be loaded later either;
// Qt reports that when it first needs a font.
LoadsAhead::LoadsAhead() : m_loading([] { static_cast<void>(FcInit()); }) {}

void LoadsAhead::Wait() {
  if (m_loading.joinable()) {
    m_loading.join();
  }
}

/*
 * Calls UseXcbPlatform, then probes the display named by DISPLAY and returns true only when it is
 * open, reporting trouble on standard error. The resource module must be set first, or the
 * messages come out without their texts.
 */
#include "WindowSystem.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "CommandIds.h"
#include "ResourceLookup.h"
#include "qt/XcbPlatform.h"
#include "x11/XDisplayProbe.h"

namespace {

void Say(UINT id, const std::string& argument) {
  std::cerr << AfxLoadString(AFX_IDS_APP_TITLE) << ": "
            << AfxFormatString1(AfxLoadString(id), argument) << '\n';
}

}  // namespace

bool AfxConnectWindowSystem() {
  if (const std::optional<std::string> notFollowed = UseXcbPlatform()) {
    // Only a notice: the probe below still decides the result.
    Say(AFX_IDS_PLATFORM_NOT_FOLLOWED, *notFollowed);
  }
  const char* display = std::getenv("DISPLAY");
  switch (ProbeXDisplay(display)) {
    case XDisplayReach::Open:
      return true;
    case XDisplayReach::NotNamed:
      Say(AFX_IDP_NO_DISPLAY_NAMED, {});
      return false;
    case XDisplayReach::Unreachable:
      Say(AFX_IDP_DISPLAY_UNREACHABLE, display);
      return false;
  }
  return false;
}

/*
 * Collects the atom names of the platform's X parts in one list and hands it to an AtomPrefetch on
 * Qt's connection, which the caller then owns.
 */
#include "PlatformAtoms.h"

#include <string_view>
#include <vector>

#include "FixedSizeHints.h"
#include "ForeignEventGuard.h"
#include "WindowManagerFrame.h"
#include "XcbConnection.h"
#include "XcbTransportInstallation.h"
#include "x11/XcbAtoms.h"

std::unique_ptr<AtomPrefetch> PrefetchPlatformAtoms() {
  xcb_connection_t* connection = QtXcbConnection();
  if (connection == nullptr) {
    return nullptr;
  }
  std::vector<std::string_view> names(kTransportAtomNames.begin(), kTransportAtomNames.end());
  // The guard interns from this same array, so a name added there is asked for ahead too.
  names.insert(names.end(), ForeignEventGuard::kAtomNames.begin(),
               ForeignEventGuard::kAtomNames.end());
  names.push_back(FixedSizeHints::kMotifHintsAtomName);
  names.insert(names.end(), WindowManagerFrame::kAtomNames.begin(),
               WindowManagerFrame::kAtomNames.end());
  return std::make_unique<AtomPrefetch>(connection, names);
}

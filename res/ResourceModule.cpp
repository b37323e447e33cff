/*
 * Gathers the separate resource tables into one object shared by every caller.
 */
#include "ResourceModule.h"

#include "ResourceTables.h"

namespace resource_script {

const ResourceModule& Module() {
  // Built on the first call, so the global theApp's constructor can already use it.
  static const ResourceModule kModule{
      .strings = StringTable(),
      .accelerators = AcceleratorTables(),
      .menus = Menus(),
      .icons = Icons(),
      .version = Version(),
      .locale = Locale(),
  };
  return kModule;
}

}  // namespace resource_script

#include "ResourceTables.h"

const ResourceModule& AfxGetResourceModule() {
  static const ResourceModule kModule{
      .strings = resource_script::StringTable(),
      .accelerators = resource_script::AcceleratorTables(),
      .menus = resource_script::Menus(),
      .icons = resource_script::Icons(),
      .version = resource_script::Version(),
      .locale = resource_script::Locale(),
  };
  return kModule;
}

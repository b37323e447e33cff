#pragma once

#include "Resources.h"

namespace resource_script {

// Quorvel's resource script as the one module the program hands to the
// framework.
const ResourceModule& Module();

}  // namespace resource_script

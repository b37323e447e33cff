#pragma once

#include <span>
#include <string_view>

#include "Resources.h"

// The parts of Quorvel's resource script, one file each; ResourceModule.cpp
// joins them into the module the framework reads.
namespace resource_script {

std::span<const StringResource> StringTable();
std::span<const MenuResource> Menus();
std::span<const AcceleratorResource> AcceleratorTables();
std::span<const IconResource> Icons();
const VersionBlock& Version();
std::string_view Locale();

}  // namespace resource_script

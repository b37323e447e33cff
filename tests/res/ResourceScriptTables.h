#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "ResourceModule.h"
#include "Resources.h"

// The resource script's tables read as they stand, without the framework: the
// resource tests check what res/ holds, not what the framework's lookup makes
// of it.

// The entry with the id in one of the script's tables; nullptr when there is
// none.
template <typename Resource>
const Resource* ScriptEntry(std::span<const Resource> resources, UINT id) {
  const auto it = std::ranges::find(resources, id, &Resource::id);
  return it == resources.end() ? nullptr : &*it;
}

// The text of the script's string with the id; empty when there is none.
inline std::string_view ScriptString(UINT id) {
  const StringResource* found = ScriptEntry(resource_script::Module().strings, id);
  return found == nullptr ? std::string_view{} : found->text;
}

// The value of the version block's string under `key`; empty when there is
// none.
inline std::string_view ScriptVersionValue(std::string_view key) {
  const auto strings = resource_script::Module().version.strings;
  const auto it = std::ranges::find(strings, key, &VersionString::key);
  return it == strings.end() ? std::string_view{} : it->value;
}

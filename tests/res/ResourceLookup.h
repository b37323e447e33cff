#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "ResourceModule.h"

// Finds a resource by id, as the framework does; nullptr when it is absent.
template <typename Resource>
const Resource* FindResource(std::span<const Resource> resources, UINT id) {
  const auto it = std::ranges::find(resources, id, &Resource::id);
  return it == resources.end() ? nullptr : &*it;
}

// The text of a string resource; empty when it is absent.
inline std::string_view StringText(UINT id) {
  const StringResource* found = FindResource(resource_script::Module().strings, id);
  return found == nullptr ? std::string_view{} : found->text;
}

// The value of a version-block string; empty when it is absent.
inline std::string_view VersionValue(std::string_view key) {
  const auto strings = resource_script::Module().version.strings;
  const auto it = std::ranges::find(strings, key, &VersionString::key);
  return it == strings.end() ? std::string_view{} : it->value;
}

/*
 * Keeps a pointer to the one resource module in use and searches its tables by id, with two
 * helpers that cut up or fill in the texts found. The pointer starts at an empty module, so
 * lookups need no null check.
 */
#include "ResourceLookup.h"

#include <algorithm>

namespace {

constexpr VersionBlock kNoVersion{{}, {}, 0, 0, 0, 0, 0, {}};
constexpr ResourceModule kNoResources{{}, {}, {}, {}, kNoVersion, {}};

// Constant-initialised, so that it holds before any constructor runs.
const ResourceModule* g_resourceModule = &kNoResources;

template <class Resource>
const Resource* FindById(std::span<const Resource> resources, UINT id) {
  const auto found = std::find_if(resources.begin(), resources.end(),
                                  [id](const Resource& resource) { return resource.id == id; });
  return found == resources.end() ? nullptr : &*found;
}

}  // namespace

// Only the address is kept: the module must outlive every lookup and every pointer a lookup
// returned.
void AfxSetResourceModule(const ResourceModule& module) { g_resourceModule = &module; }

const ResourceModule& AfxGetResourceModule() { return *g_resourceModule; }

std::string AfxLoadString(UINT id) {
  const StringResource* found = FindById(AfxGetResourceModule().strings, id);
  return found == nullptr ? std::string() : std::string(found->text);
}

const AcceleratorResource* AfxFindAccelerators(UINT id) {
  return FindById(AfxGetResourceModule().accelerators, id);
}

const MenuResource* AfxFindMenu(UINT id) { return FindById(AfxGetResourceModule().menus, id); }

const IconResource* AfxFindIcon(UINT id) { return FindById(AfxGetResourceModule().icons, id); }

// For "a\nb\nc" and index 1, the loop leaves start at 2 and the next line feed is at 3, giving
// "b". In the last field find returns npos, and substr cuts the huge count to the text's end.
std::string AfxExtractSubString(const std::string& text, int index) {
  std::size_t start = 0;
  for (int field = 0; field < index; ++field) {
    start = text.find('\n', start);
    if (start == std::string::npos) {
      return {};
    }
    ++start;
  }
  return text.substr(start, text.find('\n', start) - start);
}

std::string AfxFormatString1(const std::string& text, const std::string& argument) {
  std::string result = text;
  const std::size_t at = result.find("%1");
  // Only the first "%1" is replaced, and the argument is not searched again, so a "%1" inside it
  // stays.
  if (at != std::string::npos) {
    result.replace(at, 2, argument);
  }
  return result;
}

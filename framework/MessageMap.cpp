/*
 * Searches from the most derived map towards the root, so a class's own entry hides its base's.
 */
#include "MessageMap.h"

const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT command) {
  for (; map != nullptr; map = map->base) {
    if (const MessageMapEntry* entry = map->ownEntry(message, command); entry != nullptr) {
      return entry;
    }
  }
  return nullptr;
}

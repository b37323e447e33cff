#include "MessageMap.h"

const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT command) {
  for (; map != nullptr; map = map->base) {
    for (const MessageMapEntry& entry : map->entries) {
      if (entry.message == message && entry.command == command) {
        return &entry;
      }
    }
  }
  return nullptr;
}

#include "LoadsAhead.h"

#include <utility>

LoadsAhead::LoadsAhead(std::vector<std::function<void()>> loads)
    : m_loading([loads = std::move(loads)] {
        // An empty load is one that there is nothing to run ahead for.
        for (const auto& load : loads) {
          if (load) {
            load();
          }
        }
      }) {}

void LoadsAhead::Wait() {
  if (m_loading.joinable()) {
    m_loading.join();
  }
}

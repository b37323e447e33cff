/*
 * Raises the calling thread's nice value by a fixed step, capped at 19.
 */
#include "ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr int kLowestPriority = 19;

}  // namespace

// On Linux a thread's id addresses that thread alone.
void LowerCurrentThreadPriority() {
  const auto thread = static_cast<id_t>(gettid());
  // A nice value of -1 is valid, so only errno, cleared first, shows a failure.
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, thread);
  if (current == -1 && errno != 0) {
    return;
  }
  static_cast<void>(
      setpriority(PRIO_PROCESS, thread, std::min(current + kBackgroundNiceness, kLowestPriority)));
}

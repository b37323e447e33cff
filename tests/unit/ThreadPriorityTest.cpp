// A background thread's lowered priority is its own: the thread that lowers
// it goes down by the background niceness, no further than the lowest, and
// the thread that started it keeps its priority.
#include "core/ThreadPriority.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <thread>

namespace {

int PriorityOf(pid_t thread) { return getpriority(PRIO_PROCESS, static_cast<id_t>(thread)); }

int LoweredInThreadFrom(int start) {
  int lowered = 0;
  std::thread background([&] {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), start);
    LowerCurrentThreadPriority();
    lowered = PriorityOf(gettid());
  });
  background.join();
  return lowered;
}

TEST(ThreadPriority, LowersTheCallingThreadAlone) {
  const int before = PriorityOf(gettid());
  EXPECT_EQ(LoweredInThreadFrom(before), std::min(before + kBackgroundNiceness, 19));
  EXPECT_EQ(PriorityOf(gettid()), before);
}

TEST(ThreadPriority, StopsAtTheLowestPriority) { EXPECT_EQ(LoweredInThreadFrom(15), 19); }

}  // namespace

/*
 * Hands a list of callables to LoadsAhead and checks what they recorded once Wait has returned:
 * their order and the thread they ran on.
 */
#include "qt/LoadsAhead.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(LoadsAheadTest, RunsItsLoadsInOrderOnAThreadOfTheirOwnAndWaitEndsAfterThem) {
  std::mutex guard;
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  auto load = [&](int number) {
    return [&, number] {
      const std::scoped_lock lock(guard);
      ran.push_back(number);
      threads.push_back(std::this_thread::get_id());
    };
  };

  // The empty entry in the middle must be passed over without stopping the run, so 1 and 2 are
  // still expected.
  LoadsAhead loads({load(1), {}, load(2)});
  loads.Wait();

  const std::scoped_lock lock(guard);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  ASSERT_EQ(threads.size(), 2U);
  EXPECT_NE(threads[0], std::this_thread::get_id());
  EXPECT_EQ(threads[0], threads[1]);
}

TEST(LoadsAheadTest, WaitingAgainReturnsAtOnce) {
  LoadsAhead loads({[] {}});
  loads.Wait();
  EXPECT_NO_THROW(loads.Wait());
}

}  // namespace

#include "TimingMarks.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace {

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

std::optional<std::string> TimingMarkLine(const char* value, const char* name,
                                          std::int64_t nanoseconds) {
  if (value == nullptr || std::string_view(value) != "1") {
    return std::nullopt;
  }
  char moment[32];
  std::snprintf(moment, sizeof moment, "%lld.%03lld",
                static_cast<long long>(nanoseconds / 1'000'000),
                static_cast<long long>(nanoseconds / 1'000 % 1'000));
  return std::string("timing mark: ") + name + ' ' + moment + '\n';
}

void TimingMark(const char* name) {
  // Read once: the variable cannot change what it asked for half-way.
  static const char* const value = std::getenv(kTimingMarksVariable);
  if (value == nullptr) {
    return;
  }
  if (const auto line = TimingMarkLine(value, name, MonotonicNanoseconds())) {
    std::fputs(line->c_str(), stderr);
  }
}

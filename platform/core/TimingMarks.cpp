#include "TimingMarks.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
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
  const std::string microseconds = std::to_string(nanoseconds / 1'000 % 1'000);
  return std::string("timing mark: ") + name + ' ' + std::to_string(nanoseconds / 1'000'000) + '.' +
         std::string(3 - microseconds.size(), '0') + microseconds + '\n';
}

void TimingMark(const char* name) {
  // Read once: the variable cannot change what it asked for half-way.
  static const char* const value = std::getenv(kTimingMarksVariable);
  if (value == nullptr) {
    return;
  }
  if (const auto line = TimingMarkLine(value, name, MonotonicNanoseconds())) {
    // A mark that cannot be written is lost; start-up goes on regardless.
    static_cast<void>(std::fputs(line->c_str(), stderr));
  }
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Start-up timing marks, for a benchmark to see where start-up time goes.
// Only when the environment holds QUORVEL_TIMING_MARKS=1 does each mark
// write one line to stderr, "timing mark: <name> <ms>", the moment in
// milliseconds on CLOCK_MONOTONIC (the clock a benchmark starts the process
// by); otherwise a mark does nothing at all.
void TimingMark(const char* name);

inline constexpr char kTimingMarksVariable[] = "QUORVEL_TIMING_MARKS";

// The line a mark writes when the variable has `value` (nullptr: unset), at
// `nanoseconds` on the monotonic clock; none unless the value is "1".
std::optional<std::string> TimingMarkLine(const char* value, const char* name,
                                          std::int64_t nanoseconds);

#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What quorvel-launch tells its caller: one line per event on standard
// output, and one exit status for the whole run.
enum class ReportFormat { Text, Json };

// The exit statuses, chosen apart from Quorvel's own 0 and 1 and from a
// shell's 126, 127 and 128 + n.
inline constexpr int kStatusUsage = 2;
inline constexpr int kStatusViewClosed = 10;
inline constexpr int kStatusExitCommand = 11;
inline constexpr int kStatusFrameClosed = 12;
inline constexpr int kStatusOtherReason = 19;
inline constexpr int kStatusNoNotification = 20;
inline constexpr int kStatusNotStarted = 30;

// The status for the first reason Quorvel sent, or for none.
int ExitStatusFor(std::optional<std::uint32_t> firstReason);

std::string ReadyLine(std::uint32_t frame, std::uint32_t view, ReportFormat format);
std::string ClosingLine(std::uint32_t reason, ReportFormat format);
// waitStatus as waitpid() gives it.
std::string ExitedLine(int waitStatus, ReportFormat format);

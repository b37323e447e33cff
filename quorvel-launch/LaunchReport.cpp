/*
 * Turns a run's events into output lines and its first reason into an exit status. The three line
 * functions differ only in event name and fields; Line does the formatting for both output forms.
 */
#include "LaunchReport.h"

#include <sys/wait.h>

#include <array>
#include <string_view>
#include <utility>

#include "core/LauncherProtocol.h"

namespace {

constexpr std::array<std::pair<LPARAM, int>, 3> kReasonStatuses{{
    {NOTIFY_VIEW_CLOSE, kStatusViewClosed},
    {NOTIFY_APP_EXIT, kStatusExitCommand},
    {NOTIFY_FRAME_CLOSE, kStatusFrameClosed},
}};

using Field = std::pair<std::string_view, long long>;

// Every value is a number, so that neither form needs quoting.
template <std::size_t N>
std::string Line(std::string_view event, const std::array<Field, N>& fields, ReportFormat format) {
  // For event "ready" with frame 5 and view 7, the text form is `ready frame=5 view=7` and the
  // JSON form `{"event":"ready","frame":5,"view":7}`.
  std::string line = format == ReportFormat::Json ? R"({"event":")" : "";
  line += event;
  line += format == ReportFormat::Json ? "\"" : "";
  for (const auto& [name, value] : fields) {
    line += format == ReportFormat::Json ? ",\"" : " ";
    line += name;
    line += format == ReportFormat::Json ? "\":" : "=";
    line += std::to_string(value);
  }
  line += format == ReportFormat::Json ? "}" : "";
  return line;
}

}  // namespace

int ExitStatusFor(std::optional<std::uint32_t> firstReason) {
  // Absence is tested apart from the value, because 0 can be a reason too.
  if (!firstReason) {
    return kStatusNoNotification;
  }
  for (const auto& [reason, status] : kReasonStatuses) {
    if (reason == LPARAM{*firstReason}) {
      return status;
    }
  }
  // A reason outside the table still counts as a notification, so it gets 19 and not 20.
  return kStatusOtherReason;
}

std::string ReadyLine(std::uint32_t frame, std::uint32_t view, ReportFormat format) {
  return Line("ready", std::array<Field, 2>{{{"frame", frame}, {"view", view}}}, format);
}

std::string ClosingLine(std::uint32_t reason, ReportFormat format) {
  return Line("closing", std::array<Field, 1>{{{"reason", reason}}}, format);
}

std::string ExitedLine(int waitStatus, ReportFormat format) {
  // Exactly one of the two fields is printed: a program killed by SIGKILL gives signal=9, one that
  // returned 1 gives status=1.
  const Field field = WIFSIGNALED(waitStatus) ? Field{"signal", WTERMSIG(waitStatus)}
                                              : Field{"status", WEXITSTATUS(waitStatus)};
  return Line("exited", std::array<Field, 1>{{field}}, format);
}

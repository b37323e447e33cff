// quorvel-launch: starts Quorvel for a caller that has no X11 window of its
// own, and turns why Quorvel's window went away into lines on standard
// output and an exit status.

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLines.h"
#include "LaunchReport.h"
#include "LaunchSession.h"
#include "ProgramProcess.h"

namespace {

constexpr std::string_view kUsage = R"(Usage: quorvel-launch [--json] [--] [QUORVEL OPTIONS...]

Starts Quorvel as `quorvel /hwnd=<a window of quorvel-launch> QUORVEL OPTIONS...`,
with the options passed on as given, and waits for it to end.

Standard output, one line per event:
  ready frame=<id> view=<id>   Quorvel's window is shown
  closing reason=<n>           why Quorvel's window went away, once Quorvel ended
  exited status=<n>            Quorvel ended (or: exited signal=<n>)
  --json prints each event as one JSON object per line instead.

Standard input, one command per line of at most 64 bytes (held until the
ready event):
  exit    posts the exit command to Quorvel's frame
  close   posts a close request to Quorvel's view

SIGTERM, SIGINT and SIGHUP are passed on to Quorvel, and SIGKILL follows
if it has not ended 5 s later. If quorvel-launch dies, Quorvel gets SIGTERM.

Exit status:
  10  the view was closed (reason 0)
  11  the exit command (reason 1)
  12  the frame was closed (reason 2)
  19  another reason
  20  Quorvel ended without a notification (its status is printed)
  30  Quorvel could not be started
   2  usage error

Quorvel is the `quorvel` beside quorvel-launch, or $QUORVEL_PROGRAM if set.
)";

static_assert(kMaxCommandLength == 64 && kEndGraceMilliseconds == 5000,
              "the usage text gives both");

struct Arguments {
  ReportFormat format = ReportFormat::Text;
  bool help = false;
  std::vector<std::string> options;
};

// The launcher's own options come first; the first word that is not one
// (or the one after `--`) begins Quorvel's.
std::optional<Arguments> ParseArguments(const std::vector<std::string_view>& args) {
  Arguments arguments;
  std::size_t i = 0;
  for (; i < args.size() && args[i].starts_with("--"); ++i) {
    if (args[i] == "--json") {
      arguments.format = ReportFormat::Json;
    } else if (args[i] == "--help") {
      arguments.help = true;
    } else if (args[i] == "--") {
      ++i;
      break;
    } else {
      std::cerr << "quorvel-launch: unknown option: " << args[i] << '\n';
      return std::nullopt;
    }
  }
  arguments.options.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return arguments;
}

std::string ProgramPath() {
  if (const char* program = std::getenv("QUORVEL_PROGRAM"); program != nullptr && *program != 0) {
    return program;
  }
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
  if (length <= 0) {
    return "quorvel";
  }
  self.resize(static_cast<std::size_t>(length));
  return self.substr(0, self.rfind('/') + 1) + "quorvel";
}

// A descriptor 0, 1 or 2 left closed by the caller would be taken by the
// first one the tool opens (its signalfd, its X connection), which would then
// be read as commands or written to as output.
void OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) < 0 && open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) < 0) {
      _exit(kStatusNotStarted);
    }
  }
}

// Quorvel's options, the serial among them, stay readable by every user
// through /proc for as long as the tool runs unless it blanks them once
// read; ps then shows the tool's name alone.
void BlankArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::memset(argv[i], 0, std::strlen(argv[i]));
  }
}

}  // namespace

int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  // A write to a caller that has stopped reading fails instead: the tool
  // then ends Quorvel before it ends itself.
  if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR) {
    return kStatusNotStarted;
  }
  const std::optional<Arguments> arguments =
      ParseArguments(std::vector<std::string_view>(argv + 1, argv + argc));
  BlankArguments(argc, argv);
  if (!arguments) {
    std::cerr << kUsage;
    return kStatusUsage;
  }
  if (arguments->help) {
    std::cout << kUsage;
    return EXIT_SUCCESS;
  }
  return RunLaunchSession(ProgramPath(), arguments->options, arguments->format);
}

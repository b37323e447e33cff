#include "LaunchSession.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>
#include <variant>

#include "CommandLines.h"
#include "ProgramProcess.h"
#include "core/LauncherProtocol.h"
#include "x11/LauncherLink.h"
#include "x11/WindowOwner.h"

namespace {

constexpr std::array kForwardedSignals = {SIGTERM, SIGINT, SIGHUP};
// X11 cannot say who sent an event, so a notification is taken as Quorvel's
// only when Quorvel ends by itself within this time after it: its last word.
constexpr std::chrono::milliseconds kLastWordWait{10000};

using Clock = std::chrono::steady_clock;

enum Source : std::size_t { kX, kInput, kProgramEnd, kSignals, kSourceCount };

// The commands a caller can give on standard input, and the message each
// posts to which of Quorvel's windows.
struct Command {
  std::string_view name;
  bool toFrame;
  UINT message;
  WPARAM wParam;
};
constexpr std::array<Command, 2> kCommands{{
    {"exit", true, WM_COMMAND, ID_APP_EXIT},
    {"close", false, WM_CLOSE, 0},
}};

sigset_t ForwardedSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signalNumber : kForwardedSignals) {
    sigaddset(&set, signalNumber);
  }
  return set;
}

class Session {
 public:
  Session(LauncherLink& link, ProgramProcess& program, ReportFormat format, int signals)
      : link_(link), program_(program), format_(format) {
    fds_[kX] = {link.FileDescriptor(), POLLIN, 0};
    fds_[kInput] = {STDIN_FILENO, POLLIN, 0};
    fds_[kProgramEnd] = {program.EndDescriptor(), POLLIN, 0};
    fds_[kSignals] = {signals, POLLIN, 0};
  }

  int Run() {
    while (true) {
      if (link_.Broken()) {
        std::cerr << "quorvel-launch: the connection to the X display broke\n";
        return EndProgram();
      }
      // Checking a ready event asks the X server, and events that come in
      // meanwhile wait in the connection's queue, where poll() cannot see
      // them: take events until none is left.
      for (std::vector<LauncherEvent> events = link_.TakeEvents(); !events.empty();
           events = link_.TakeEvents()) {
        Handle(events);
      }
      if (!writable_) {
        return EndProgram();
      }
      link_.Flush();
      const int ready = poll(fds_.data(), fds_.size(), Timeout());
      HandleDeadlines();
      if (ready <= 0) {
        continue;
      }
      if (fds_[kProgramEnd].revents != 0) {
        Handle(link_.TakeLastEvents());
        return End(program_.Reap());
      }
      if (fds_[kSignals].revents != 0) {
        ForwardSignal();
      }
      if (fds_[kInput].revents != 0) {
        ReadInput();
      }
    }
  }

 private:
  // A caller that no longer reads (a pipe whose reader has gone) ends the
  // run: nobody would learn how it ends.
  void Print(const std::string& line) {
    if (!writable_) {
      return;
    }
    std::cout << line << std::endl;
    if (!std::cout) {
      writable_ = false;
      std::cerr << "quorvel-launch: standard output cannot be written; ending Quorvel\n";
    }
  }

  void Handle(const std::vector<LauncherEvent>& events) {
    for (const LauncherEvent& event : events) {
      if (const auto* ready = std::get_if<ReadyEvent>(&event)) {
        OnReady(*ready);
      } else if (const auto* closing = std::get_if<ClosingEvent>(&event)) {
        OnClosing(*closing);
      }
    }
  }

  // Only Quorvel's own windows are believed: any client can send the event.
  bool IsProgramWindow(xcb_window_t window) const {
    const std::optional<pid_t> owner = WindowOwnerPid(link_.Connection(), window);
    return owner && program_.Includes(*owner);
  }

  void OnReady(const ReadyEvent& ready) {
    if (ready_ || !IsProgramWindow(ready.frame) || !IsProgramWindow(ready.view)) {
      return;
    }
    ready_ = ready;
    Print(ReadyLine(ready.frame, ready.view, format_));
    for (const Command* command : waiting_) {
      Send(*command);
    }
    waiting_.clear();
  }

  // The latest notification stands until Quorvel ends or the wait runs out;
  // once the tool has signalled Quorvel, its end is the signal's.
  void OnClosing(const ClosingEvent& closing) {
    if (signalled_) {
      return;
    }
    reason_ = closing.reason;
    lastWordBy_ = Clock::now() + kLastWordWait;
  }

  void ForwardSignal() {
    signalfd_siginfo info{};
    if (read(fds_[kSignals].fd, &info, sizeof info) != sizeof info) {
      return;
    }
    program_.Signal(static_cast<int>(info.ssi_signo));
    signalled_ = true;
    reason_.reset();
    lastWordBy_.reset();
    if (!killAt_) {
      killAt_ = Clock::now() + std::chrono::milliseconds(kEndGraceMilliseconds);
    }
  }

  // Milliseconds to the nearer deadline, for poll(); -1 for none.
  int Timeout() const {
    std::optional<Clock::time_point> next;
    for (const std::optional<Clock::time_point>& deadline : {killAt_, lastWordBy_}) {
      if (deadline && (!next || *deadline < *next)) {
        next = deadline;
      }
    }
    if (!next) {
      return -1;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }

  void HandleDeadlines() {
    const Clock::time_point now = Clock::now();
    if (killAt_ && now >= *killAt_) {
      killAt_.reset();
      program_.Kill();
    }
    if (lastWordBy_ && now >= *lastWordBy_) {
      std::cerr << "quorvel-launch: Quorvel still runs "
                << std::chrono::duration_cast<std::chrono::seconds>(kLastWordWait).count()
                << " s after a notification with reason " << *reason_
                << ": it was not Quorvel's, and is not reported\n";
      lastWordBy_.reset();
      reason_.reset();
    }
  }

  void ReadInput() {
    std::array<char, 4096> buffer{};
    const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
    if (got <= 0) {
      fds_[kInput].fd = -1;  // no more commands; Quorvel runs on
      return;
    }
    for (const CommandLine& line :
         lines_.Take(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
      if (line.tooLong) {
        std::cerr << "quorvel-launch: a command line longer than " << kMaxCommandLength
                  << " bytes is ignored\n";
      } else {
        RunCommand(line.text);
      }
    }
  }

  void RunCommand(std::string_view name) {
    for (const Command& command : kCommands) {
      if (command.name != name) {
        continue;
      }
      if (ready_) {
        Send(command);
      } else {
        waiting_.push_back(&command);
      }
      return;
    }
    std::cerr << "quorvel-launch: unknown command: " << name << '\n';
  }

  void Send(const Command& command) const {
    const HWND target = command.toFrame ? ready_->frame : ready_->view;
    if (!link_.SendMessage(MSG{target, command.message, command.wParam, 0}, false)) {
      std::cerr << "quorvel-launch: " << command.name << ": window " << target << " is gone\n";
    }
  }

  // The tool ends Quorvel itself: whatever Quorvel said before, its end is
  // not its own.
  int EndProgram() {
    reason_.reset();
    return End(program_.EndAndReap());
  }

  int End(int waitStatus) {
    for (const Command* command : waiting_) {
      std::cerr << "quorvel-launch: " << command->name
                << ": Quorvel ended before its window was ready\n";
    }
    link_.DestroyWindow();
    if (reason_) {
      Print(ClosingLine(*reason_, format_));
    }
    Print(ExitedLine(waitStatus, format_));
    return ExitStatusFor(reason_);
  }

  LauncherLink& link_;
  ProgramProcess& program_;
  ReportFormat format_;
  std::array<pollfd, kSourceCount> fds_{};
  std::optional<ReadyEvent> ready_;
  std::optional<std::uint32_t> reason_;
  std::optional<Clock::time_point> lastWordBy_;
  std::optional<Clock::time_point> killAt_;
  bool signalled_ = false;
  bool writable_ = true;
  std::vector<const Command*> waiting_;
  CommandLines lines_;
};

// The message names the display asked for, so that a caller sees which.
void ReportNoDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) {
    std::cerr << "quorvel-launch: cannot open an X display: DISPLAY is not set\n";
  } else {
    std::cerr << "quorvel-launch: cannot open the X display DISPLAY=" << display << '\n';
  }
}

}  // namespace

int RunLaunchSession(const std::string& program, const std::vector<std::string>& options,
                     ReportFormat format) {
  // Blocked from here on, so that none is lost before the loop reads them;
  // the program gets them unblocked again.
  const sigset_t forwarded = ForwardedSignals();
  sigprocmask(SIG_BLOCK, &forwarded, nullptr);
  const int signals = signalfd(-1, &forwarded, SFD_CLOEXEC);
  std::optional<LauncherLink> link = LauncherLink::Open();
  if (!link) {
    ReportNoDisplay();
    return kStatusNotStarted;
  }
  std::vector<std::string> argv = {program, "/hwnd=" + std::to_string(link->Window())};
  argv.insert(argv.end(), options.begin(), options.end());
  std::optional<ProgramProcess> process = ProgramProcess::Start(argv);
  if (!process) {
    return kStatusNotStarted;
  }
  const int status = Session(*link, *process, format, signals).Run();
  close(signals);
  return status;
}

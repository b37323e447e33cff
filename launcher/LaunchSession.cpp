/*
 * Starts the program with a window id of its own as the launcher window, then waits in a single
 * poll loop on the X connection, standard input, the program's end and the forwarded signals.
 * Window events set the ready windows and the closing reason; input lines become window messages,
 * held back until the ready event has named their targets. The loop ends when the program ends or
 * the X connection breaks, and the closing reason then decides the exit status.
 */
#include "LaunchSession.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <csignal>

#include <array>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string_view>
#include <variant>

#include "ProgramProcess.h"
#include "core/Messages.h"
#include "x11/LauncherLink.h"

namespace {

// The exit command's id, as the program's frame knows it.
constexpr WPARAM kExitCommandId = 57665;
constexpr std::array kForwardedSignals = {SIGTERM, SIGINT, SIGHUP};

// Indexes into the poll array; the last one is its size.
enum Source : std::size_t { kX, kInput, kProgramEnd, kSignals, kSourceCount };

// The commands a caller can give on standard input, and the message each
// posts to which of Quorvel's windows.
struct Command {
  std::string_view name;
  bool toFrame;
  UINT message;
  WPARAM wParam;
};
// Waiting commands are kept as pointers to these entries, so the table has to outlive every
// session.
constexpr std::array<Command, 2> kCommands{{
    {"exit", true, WM_COMMAND, kExitCommandId},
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

// Borrows the link and the process, which must outlive it. Run is meant for one call, since it
// ends by reaping the process and destroying the link's window.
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
        return End(program_.EndAndReap());
      }
      // Events are handled before the flush because a ready event can send the waiting commands,
      // and the poll after it may block without limit.
      Handle(link_.TakeEvents());
      link_.Flush();
      // After a failed poll, such as one interrupted by a signal, the revents fields tell nothing,
      // so the round starts again.
      if (poll(fds_.data(), fds_.size(), -1) < 0) {
        continue;
      }
      // Checked before signals and input, which have no program left to go to. The last events are
      // taken first, so a closing reason sent just before the end still counts towards the exit
      // status.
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
  // std::endl flushes each line, so a caller reading through a pipe gets it at once.
  void Print(const std::string& line) const { std::cout << line << std::endl; }

  void Handle(const std::vector<LauncherEvent>& events) {
    for (const LauncherEvent& event : events) {
      if (const auto* ready = std::get_if<ReadyEvent>(&event)) {
        OnReady(*ready);
      } else if (const auto* closing = std::get_if<ClosingEvent>(&event)) {
        OnClosing(*closing);
      }
    }
  }

  // Only the first ready event counts. Its line is printed before the waiting commands go out, and
  // these keep the order in which they were typed.
  void OnReady(const ReadyEvent& ready) {
    if (ready_) {
      return;
    }
    ready_ = ready;
    Print(ReadyLine(ready.frame, ready.view, format_));
    for (const Command* command : waiting_) {
      Send(*command);
    }
    waiting_.clear();
  }

  // The first reason stays; it is also the one End turns into the exit status.
  void OnClosing(const ClosingEvent& closing) {
    if (reason_) {
      return;
    }
    reason_ = closing.reason;
    Print(ClosingLine(closing.reason, format_));
  }

  // Takes one signal per call; if more are pending, the descriptor stays readable and the next
  // poll returns at once.
  void ForwardSignal() {
    signalfd_siginfo info{};
    if (read(fds_[kSignals].fd, &info, sizeof info) == sizeof info) {
      program_.Signal(static_cast<int>(info.ssi_signo));
    }
  }

  void ReadInput() {
    std::array<char, 4096> buffer{};
    const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
    if (got <= 0) {
      // poll skips a negative descriptor. Left in place, an ended input would be reported again
      // and again and the loop would spin.
      fds_[kInput].fd = -1;  // no more commands; Quorvel runs on
      return;
    }
    // A read can stop in the middle of a line: after "ex" and then "it\nclo", "exit" runs and
    // "clo" stays here for the next read.
    pending_.append(buffer.data(), static_cast<std::size_t>(got));
    for (std::size_t end = pending_.find('\n'); end != std::string::npos;
         end = pending_.find('\n')) {
      RunCommand(std::string_view(pending_).substr(0, end));
      // Erased only after the command has run, because its name is a view into this buffer.
      pending_.erase(0, end + 1);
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

  // Needs ready_ to be set: RunCommand checks it, and OnReady fills it before sending.
  void Send(const Command& command) const {
    const HWND target = command.toFrame ? ready_->frame : ready_->view;
    if (!link_.SendMessage(MSG{target, command.message, command.wParam, 0}, false)) {
      std::cerr << "quorvel-launch: " << command.name << ": window " << target << " is gone\n";
    }
  }

  // Commands are still waiting here only if no ready event came. The wait status goes into the
  // printed line alone; the exit status comes from the closing reason, which may be absent.
  int End(int waitStatus) {
    for (const Command* command : waiting_) {
      std::cerr << "quorvel-launch: " << command->name
                << ": Quorvel ended before its window was ready\n";
    }
    link_.DestroyWindow();
    Print(ExitedLine(waitStatus, format_));
    return ExitStatusFor(reason_);
  }

  LauncherLink& link_;
  ProgramProcess& program_;
  ReportFormat format_;
  std::array<pollfd, kSourceCount> fds_{};
  std::optional<ReadyEvent> ready_;
  std::optional<std::uint32_t> reason_;
  std::vector<const Command*> waiting_;
  std::string pending_;
};

}  // namespace

// The link is opened before the program starts, because its window id is the program's first
// option.
int RunLaunchSession(const std::string& program, const std::vector<std::string>& options,
                     ReportFormat format) {
  // Blocked from here on, so that none is lost before the loop reads them;
  // the program gets them unblocked again.
  const sigset_t forwarded = ForwardedSignals();
  sigprocmask(SIG_BLOCK, &forwarded, nullptr);
  // signalfd delivers only blocked signals, hence the mask first; SFD_CLOEXEC closes the
  // descriptor in a program started by exec.
  const int signals = signalfd(-1, &forwarded, SFD_CLOEXEC);
  std::optional<LauncherLink> link = LauncherLink::Open();
  if (!link) {
    std::cerr << "quorvel-launch: cannot open the X display\n";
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

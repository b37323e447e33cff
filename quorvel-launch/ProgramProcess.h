#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// How long the program has to end once asked to, before SIGKILL.
inline constexpr int kEndGraceMilliseconds = 5000;

// Quorvel as a child process: started with its argv as given, watched
// through a descriptor that becomes readable when it ends, and reaped. It
// gets SIGTERM if the launcher dies first, however the launcher dies.
class ProgramProcess {
 public:
  // Nothing when the program cannot be started; errno-like text on stderr.
  static std::optional<ProgramProcess> Start(const std::vector<std::string>& argv);

  ProgramProcess(ProgramProcess&& other) noexcept;
  ProgramProcess& operator=(ProgramProcess&&) = delete;
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;
  ~ProgramProcess();

  int EndDescriptor() const { return endFd_; }
  void Signal(int signalNumber) const;
  // Ends the program at once, stopped or not.
  void Kill() const;
  // Whether pid is the program or runs below it (a program started through
  // a script that does not exec it).
  bool Includes(pid_t pid) const;
  // Waits for the end; the wait status as waitpid() gives it.
  int Reap();
  // Asks the program to end, forces it after a grace period, and reaps it.
  int EndAndReap();

 private:
  ProgramProcess(pid_t pid, int endFd) : pid_(pid), endFd_(endFd) {}

  pid_t pid_ = -1;
  int endFd_ = -1;
};

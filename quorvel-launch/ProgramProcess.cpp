#include "ProgramProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

// What the program gets when the launcher dies, whatever kills it: the
// same as a SIGTERM passed on, so that it ends as in a session's end.
constexpr int kParentDeathSignal = SIGTERM;

// What the child reports through the pipe when exec fails: its errno. A
// pipe closed by a successful exec reads as nothing.
int ExecError(int readEnd) {
  int error = 0;
  ssize_t got = 0;
  do {
    got = read(readEnd, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(readEnd);
  return got == sizeof error ? error : 0;
}

[[noreturn]] void ExecChild(const std::vector<std::string>& argv, int writeEnd, pid_t launcher) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // The launcher ignores SIGPIPE, and exec would keep that for the program.
  // A launcher that died before the parent-death signal was asked for has
  // sent none: the child then has another parent already and must not run.
  if (signal(SIGPIPE, SIG_DFL) == SIG_ERR || prctl(PR_SET_PDEATHSIG, kParentDeathSignal) != 0 ||
      getppid() != launcher) {
    _exit(EXIT_FAILURE);
  }
  std::vector<char*> cArgv;
  cArgv.reserve(argv.size() + 1);
  for (const std::string& arg : argv) {
    cArgv.push_back(const_cast<char*>(arg.c_str()));
  }
  cArgv.push_back(nullptr);
  execvp(cArgv[0], cArgv.data());
  const int error = errno;
  // A failed report leaves the parent reading an end without an error: the
  // child's exit is then what it sees.
  [[maybe_unused]] const ssize_t written = write(writeEnd, &error, sizeof error);
  _exit(EXIT_FAILURE);
}

// The parent's pid from /proc/<pid>/stat, whose second field, the command
// name in parentheses, may hold blanks and parentheses itself.
std::optional<pid_t> ParentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) {
    return std::nullopt;
  }
  std::istringstream fields(text.substr(nameEnd + 1));
  char state = 0;
  pid_t parent = 0;
  if (!(fields >> state >> parent)) {
    return std::nullopt;
  }
  return parent;
}

}  // namespace

std::optional<ProgramProcess> ProgramProcess::Start(const std::vector<std::string>& argv) {
  std::array<int, 2> pipeEnds{};
  if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
    std::cerr << "quorvel-launch: pipe: " << std::strerror(errno) << '\n';
    return std::nullopt;
  }
  const pid_t launcher = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    ExecChild(argv, pipeEnds[1], launcher);
  }
  close(pipeEnds[1]);
  if (pid < 0) {
    std::cerr << "quorvel-launch: fork: " << std::strerror(errno) << '\n';
    close(pipeEnds[0]);
    return std::nullopt;
  }
  const int error = ExecError(pipeEnds[0]);
  // A pidfd becomes readable when the program ends (Linux 5.3). Debian 12's
  // <sys/pidfd.h> is not usable from C++, hence the system call itself.
  const auto endFd = error == 0 ? static_cast<int>(syscall(SYS_pidfd_open, pid, 0)) : -1;
  ProgramProcess process(pid, endFd);
  if (error != 0) {
    std::cerr << "quorvel-launch: cannot start " << argv[0] << ": " << std::strerror(error) << '\n';
    process.Reap();
    return std::nullopt;
  }
  if (endFd < 0) {
    std::cerr << "quorvel-launch: pidfd_open: " << std::strerror(errno) << '\n';
    process.EndAndReap();
    return std::nullopt;
  }
  return process;
}

ProgramProcess::ProgramProcess(ProgramProcess&& other) noexcept
    : pid_(other.pid_), endFd_(other.endFd_) {
  other.pid_ = -1;
  other.endFd_ = -1;
}

// Never leaves the program running behind the launcher.
ProgramProcess::~ProgramProcess() {
  if (pid_ > 0) {
    EndAndReap();
  }
  if (endFd_ >= 0) {
    close(endFd_);
  }
}

void ProgramProcess::Signal(int signalNumber) const {
  if (pid_ > 0) {
    kill(pid_, signalNumber);
  }
}

int ProgramProcess::Reap() {
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return status;
}

// SIGKILL ends even a stopped program; SIGCONT after it makes sure that no
// stop can hold the end up.
void ProgramProcess::Kill() const {
  Signal(SIGKILL);
  Signal(SIGCONT);
}

int ProgramProcess::EndAndReap() {
  Signal(SIGTERM);
  pollfd end{endFd_, POLLIN, 0};
  if (endFd_ < 0 || poll(&end, 1, kEndGraceMilliseconds) <= 0) {
    Kill();
  }
  return Reap();
}

bool ProgramProcess::Includes(pid_t pid) const {
  for (std::optional<pid_t> at = pid; at && *at > 1; at = ParentOf(*at)) {
    if (*at == pid_) {
      return true;
    }
  }
  return false;
}

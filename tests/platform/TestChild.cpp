/*
 * Starts and ends helper processes. The strings and pointer arrays for exec are built in the
 * parent, since a child forked from a process with threads may not allocate safely; after the fork
 * the child makes only a few system calls and then execs.
 */
#include "TestChild.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace {

constexpr int kChildDescriptor = 3;

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> merged(overrides);
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable(*entry);
    // The name keeps its equals sign, so that an override of HOME= does not also remove a variable
    // such as HOMEPAGE=.
    const std::string name = variable.substr(0, variable.find('=') + 1);
    const bool overridden = std::any_of(overrides.begin(), overrides.end(),
                                        [&](const std::string& o) { return o.starts_with(name); });
    if (!overridden) {
      merged.push_back(variable);
    }
  }
  return merged;
}

std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& string : strings) {
    pointers.push_back(string.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

[[noreturn]] void BecomeChild(pid_t parent, int descriptor, char* const* argv, char* const* envp) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // If the parent died before prctl took effect, no death signal will come, and the changed parent
  // pid is the only sign of it.
  if (getppid() != parent) {
    _exit(1);
  }
  // dup2 onto the same number does nothing and would leave a close-on-exec flag set, so the flag
  // is cleared by hand; a real copy starts without it.
  if (descriptor == kChildDescriptor) {
    fcntl(kChildDescriptor, F_SETFD, 0);
  } else if (descriptor >= 0) {
    dup2(descriptor, kChildDescriptor);
  }
  execvpe(argv[0], argv, envp);
  _exit(127);
}

}  // namespace

pid_t StartTestChild(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, int descriptor) {
  std::vector<std::string> argumentStrings(arguments);
  std::vector<std::string> environmentStrings = MergedEnvironment(environment);
  const std::vector<char*> argv = PointersTo(argumentStrings);
  const std::vector<char*> envp = PointersTo(environmentStrings);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    BecomeChild(parent, descriptor, argv.data(), envp.data());
  }
  return pid;
}

void EndTestChild(pid_t& pid) {
  if (pid > 0) {
    kill(pid, SIGTERM);
    // Waiting reaps the child, and the pid reset after it makes a second call do nothing.
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
}

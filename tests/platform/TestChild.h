#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A process that an X11 test starts (its X server, its window manager): `arguments` (the program
// looked up on PATH), with this process's environment but for the
// NAME=value entries of `environment`, and, when `descriptor` is given, that
// descriptor as the child's descriptor 3. Everything is made ready before
// the fork, so that the child of a process with threads only execs. The
// child dies with the test process if the test crashes; -1 if it cannot be
// started.
pid_t StartTestChild(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, int descriptor = -1);

// Ends the child by its pid, waits for it, and forgets the pid.
void EndTestChild(pid_t& pid);

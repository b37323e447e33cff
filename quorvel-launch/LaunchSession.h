#pragma once

#include <string>
#include <vector>

#include "LaunchReport.h"

// One run of quorvel-launch: starts programArgv (the launcher's window id
// goes in as /hwnd= after the program's path), reports its events, carries
// out the commands on standard input, and returns the exit status.
int RunLaunchSession(const std::string& program, const std::vector<std::string>& options,
                     ReportFormat format);

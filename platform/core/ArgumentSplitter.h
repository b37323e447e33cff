#pragma once

#include <string>
#include <vector>

// Splits a command line into arguments by the C run-time's rules, as the
// framework has always seen its command line: blanks (spaces, tabs) separate
// arguments; double quotes group blanks into an argument and are removed; a
// pair of quotes inside quotes stands for one quote; 2n backslashes before a
// quote become n backslashes and the quote groups, 2n+1 become n and a
// literal quote; other backslashes are literal.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

#include "XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <string>

#include "TestChild.h"

namespace {

// The descriptor on which Xvfb writes its display number: the one that
// StartTestChild hands the child.
constexpr int kDisplayFd = 3;

// How long Xvfb may take to accept clients before the fixture gives up: a
// watchdog, so that a server that never starts fails the test.
constexpr int kStartWatchdogMs = 30000;
constexpr int kStartAttempts = 3;

// Reads the display number that Xvfb writes once it accepts clients; empty if
// it exits first or the watchdog fires.
std::string ReadDisplayNumber(int readEnd) {
  std::string number;
  std::array<char, 16> buffer{};
  pollfd ready{readEnd, POLLIN, 0};
  while (poll(&ready, 1, kStartWatchdogMs) == 1) {
    const ssize_t count = read(readEnd, buffer.data(), buffer.size());
    if (count <= 0) {
      return {};
    }
    number.append(buffer.data(), static_cast<std::size_t>(count));
    if (const std::size_t end = number.find('\n'); end != std::string::npos) {
      return number.substr(0, end);
    }
  }
  return {};
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
  // Xvfb servers that start at the same moment can fail to compile their
  // keymaps and end at once: such a start is tried again.
  std::string number;
  for (int attempt = 0; attempt < kStartAttempts && number.empty(); ++attempt) {
    number = Start();
  }
  if (number.empty()) {
    throw std::runtime_error("Xvfb did not start");
  }
  m_name = ":" + number;
}

std::string XvfbDisplay::Start() {
  std::array<int, 2> pipe{};
  if (pipe2(pipe.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make a pipe for Xvfb");
  }
  m_pid = StartTestChild({"Xvfb", "-displayfd", std::to_string(kDisplayFd), "-nolisten", "tcp",
                          "-screen", "0", "1600x1600x24"},
                         {}, pipe[1]);
  close(pipe[1]);
  std::string number = m_pid > 0 ? ReadDisplayNumber(pipe[0]) : std::string();
  close(pipe[0]);
  if (number.empty()) {
    Stop();
  }
  return number;
}

XvfbDisplay::~XvfbDisplay() { Stop(); }

void XvfbDisplay::Stop() { EndTestChild(m_pid); }

#include "TopLevelDesktop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <stdexcept>

#include "TopLevelChild.h"

namespace {

// How long Xvfb may take to accept clients before the fixture gives up: a
// watchdog, so that a server that never starts fails the test.
constexpr std::chrono::milliseconds kStartWatchdog{30000};

// Reads the display number that Xvfb writes once it accepts clients; empty if
// it exits first or the watchdog fires.
std::string ReadDisplayNumber(int readEnd) {
  std::string number;
  std::array<char, 16> buffer{};
  pollfd ready{readEnd, POLLIN, 0};
  while (poll(&ready, 1, static_cast<int>(kStartWatchdog.count())) == 1) {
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

TopLevelDesktop::TopLevelDesktop() {
  std::array<int, 2> pipe{};
  if (pipe2(pipe.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make a pipe for Xvfb");
  }
  m_xvfb = StartTestChild(
      {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1600x1600x24"}, {}, pipe[1]);
  close(pipe[1]);
  const std::string number = m_xvfb > 0 ? ReadDisplayNumber(pipe[0]) : std::string();
  close(pipe[0]);
  if (number.empty()) {
    EndTestChild(m_xvfb);
    throw std::runtime_error("Xvfb did not start");
  }
  m_displayName = ":" + number;
}

TopLevelDesktop::~TopLevelDesktop() { EndTestChild(m_xvfb); }

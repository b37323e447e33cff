#pragma once

#include <sys/types.h>

#include <string>

// An X server of the test's own on a free display number: Xvfb, started with
// -displayfd so that it picks the number and says when it accepts clients, and
// ended by its pid. It also dies with the test process if the test crashes.
// Its screen holds the main frame even at twice the scale.
class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;
  XvfbDisplay(XvfbDisplay&&) = delete;
  XvfbDisplay& operator=(XvfbDisplay&&) = delete;

  // The display name for DISPLAY, such as ":3".
  [[nodiscard]] const std::string& Name() const { return m_name; }

 private:
  // Starts one Xvfb; its display number, or empty when it ended first.
  std::string Start();
  void Stop();

  pid_t m_pid = -1;
  std::string m_name;
};

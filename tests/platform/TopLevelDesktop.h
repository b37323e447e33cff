#pragma once

#include <sys/types.h>

#include <string>

// The X server that the top-level window tests run on, their own: Xvfb on a
// display number it picks itself (-displayfd), with a screen large enough
// for the main frame at twice the scale. Ended by its pid; it also dies with
// the test process if the test crashes.
class TopLevelDesktop {
 public:
  TopLevelDesktop();
  ~TopLevelDesktop();
  TopLevelDesktop(const TopLevelDesktop&) = delete;
  TopLevelDesktop& operator=(const TopLevelDesktop&) = delete;
  TopLevelDesktop(TopLevelDesktop&&) = delete;
  TopLevelDesktop& operator=(TopLevelDesktop&&) = delete;

  // The display name for DISPLAY, such as ":3".
  [[nodiscard]] const std::string& DisplayName() const { return m_displayName; }

 private:
  pid_t m_xvfb = -1;
  std::string m_displayName;
};

#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

// Openbox on the test's display, with the rc of every test display (beside
// the end-to-end harness's display.py) so that windows get the frame users
// see, and its files in a temporary HOME. Made
// once openbox has started: it then frames new windows and answers requests
// for frame extents, and it frames the windows already mapped. Ended by its
// pid (it lets go of the windows it framed) and the HOME removed; it also
// dies with the test process if the test crashes.
class TestOpenbox {
 public:
  explicit TestOpenbox(const std::string& displayName);
  ~TestOpenbox();
  TestOpenbox(const TestOpenbox&) = delete;
  TestOpenbox& operator=(const TestOpenbox&) = delete;
  TestOpenbox(TestOpenbox&&) = delete;
  TestOpenbox& operator=(TestOpenbox&&) = delete;

 private:
  void Stop();

  pid_t m_openbox = -1;
  std::filesystem::path m_home;
};

#include "LaunchRequest.h"

#include <cstdio>

#include "CmdLineOption.h"

HWND g_hNotifyWnd = 0;
std::string g_strPostData;

HWND ParseWindowHandle(const std::string& text, HWND current) {
  unsigned int handle = 0;
  // Launchers have always written the handle for "%u": blanks, a sign and
  // wrap-around behave exactly as that conversion makes them.
  // NOLINTNEXTLINE(cert-err34-c): a failed conversion keeps `current`, by design.
  if (std::sscanf(text.c_str(), "%u", &handle) != 1) {
    return current;
  }
  return handle;
}

void BuildLaunchRequest(const char* cmdLine) {
  std::string handleText;
  std::string serial;
  std::string reference;
  GetCmdLineOption(cmdLine, "hwnd", handleText);
  GetCmdLineOption(cmdLine, "serial", serial);
  GetCmdLineOption(cmdLine, "reference", reference);

  if (!handleText.empty()) {
    g_hNotifyWnd = ParseWindowHandle(handleText, g_hNotifyWnd);
  }
  // The value goes into the form body as the launcher wrote it: the launcher
  // is trusted to pass a value that is valid there.
  if (!serial.empty()) {
    g_strPostData = "serial=" + serial;
  } else if (!reference.empty()) {
    g_strPostData = "reference=" + reference;
  }
}

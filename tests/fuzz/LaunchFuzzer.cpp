// Feeds arbitrary command lines to the option scanner and the request
// builder, and aborts when a result is not what the launch rules give.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CmdLineOption.h"
#include "LaunchRequest.h"
#include "LaunchRules.h"
#include "NavigationRequest.h"

namespace {

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The scanner finds what the launch rules give every option, the ones only
// ever used as markers and the empty name included.
void CheckOption(const std::string& cmdLine, const char* name) {
  std::string value;
  GetCmdLineOption(cmdLine.c_str(), name, value);
  Require(value == launch_rules::OptionValue(cmdLine, name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string cmdLine = bytes.substr(0, bytes.find('\0'));
  for (const char* name : {"hwnd", "serial", "reference", "title", ""}) {
    CheckOption(cmdLine, name);
  }

  g_hNotifyWnd = 0;
  g_strPostData.clear();
  BuildLaunchRequest(cmdLine.c_str());
  Require(launch_rules::RequestOf(cmdLine) == launch_rules::Request{g_hNotifyWnd, g_strPostData});
  const NavigationRequest request = MakeBillingGuideRequest(g_strPostData);
  Require(request.postData == g_strPostData);
  Require(request.headers.empty() == g_strPostData.empty());
  return 0;
}

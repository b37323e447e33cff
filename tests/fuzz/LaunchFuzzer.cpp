// Feeds arbitrary command lines to the option scanner and the request
// builder, and aborts when a result breaks what launchers rely on.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CmdLineOption.h"
#include "LaunchRequest.h"
#include "NavigationRequest.h"

namespace {

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

void CheckOption(const std::string& cmdLine, const char* name) {
  std::string value;
  GetCmdLineOption(cmdLine.c_str(), name, value);
  const std::string key = std::string("/") + name + "=";
  if (value.empty()) {
    return;
  }
  // The value is copied from just after the first occurrence of the key.
  const std::size_t at = cmdLine.find(key);
  Require(at != std::string::npos);
  Require(cmdLine.compare(at + key.size(), value.size(), value) == 0);
  // It never runs into another option.
  for (const char* marker : {"/x=", "/y=", "/cx=", "/cy=", "/url=", "/lock=", "/hwnd=", "/title=",
                             "/serial=", "/reference="}) {
    Require(value.find(marker) == std::string::npos);
  }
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
  Require(g_strPostData.empty() || StartsWith(g_strPostData, "serial=") ||
          StartsWith(g_strPostData, "reference="));
  const NavigationRequest request = MakeBillingGuideRequest(g_strPostData);
  Require(request.postData == g_strPostData);
  Require(request.headers.empty() == g_strPostData.empty());
  return 0;
}

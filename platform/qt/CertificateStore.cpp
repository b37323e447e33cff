#include "CertificateStore.h"

#include <dlfcn.h>
#include <nss.h>
#include <prinit.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace {

// Where the engine keeps the user's store: the same path for the same HOME.
std::filesystem::path StoreDirectory() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    return {};
  }
  return std::filesystem::path(home) / ".pki" / "nssdb";
}

// The root certificates' module's library, by the name the engine loads it by.
constexpr char kRootCertificatesLibrary[] = "libnssckbi.so";

void OpenStore(const std::string& store) {
  // A store that cannot be opened is the engine's to report, when it tries
  // again and falls back to none.
  if (NSS_InitReadWrite(store.c_str()) != SECSuccess) {
    return;
  }
  // Only the module's library is loaded, with the engine's flags: the engine
  // adds the module itself, and would be refused a second one of that name.
  // The library stays loaded for the program's life, as the engine's module
  // does.
  static_cast<void>(dlopen(kRootCertificatesLibrary, RTLD_LAZY));
}

}  // namespace

std::function<void()> CertificateStoreLoad() {
  const std::filesystem::path directory = StoreDirectory();
  std::error_code error;
  if (directory.empty() || !std::filesystem::is_directory(directory, error)) {
    return {};
  }
  PR_Init(PR_USER_THREAD, PR_PRIORITY_NORMAL, 0);
  return [store = "sql:" + directory.string()] { OpenStore(store); };
}

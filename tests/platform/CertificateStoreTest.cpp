#include "qt/CertificateStore.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <nss.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A HOME of the test's own, put back as it was when the test ends.
class CertificateStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quorvel-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_home = pattern;
    if (const char* home = std::getenv("HOME")) {
      m_savedHome = home;
    }
  }

  void TearDown() override {
    if (m_savedHome) {
      setenv("HOME", m_savedHome->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    fs::remove_all(m_home);
  }

  fs::path Store() const { return m_home / ".pki" / "nssdb"; }

  fs::path m_home;

 private:
  std::optional<std::string> m_savedHome;
};

TEST_F(CertificateStoreTest, ThereIsNoLoadWithoutAStoreToOpen) {
  const struct {
    const char* what;
    std::optional<std::string> home;
  } cases[] = {
      {"no HOME", std::nullopt},
      {"an empty HOME", ""},
      {"a HOME without a store", m_home.string()},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    if (each.home) {
      setenv("HOME", each.home->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    EXPECT_FALSE(CertificateStoreLoad());
  }
  EXPECT_FALSE(fs::exists(m_home / ".pki"));
  EXPECT_EQ(NSS_IsInitialized(), PR_FALSE);
}

// The engine opens the store again, read and write, after the load: that
// must find it open, and the root certificates' library already in memory.
TEST_F(CertificateStoreTest, TheLoadOpensTheStoreForWritingAsTheEngineWould) {
  fs::create_directories(Store());
  setenv("HOME", m_home.c_str(), 1);

  const auto load = CertificateStoreLoad();
  ASSERT_TRUE(load);
  EXPECT_EQ(NSS_IsInitialized(), PR_FALSE);
  load();

  EXPECT_EQ(NSS_IsInitialized(), PR_TRUE);
  EXPECT_TRUE(fs::exists(Store() / "cert9.db"));
  EXPECT_TRUE(fs::exists(Store() / "key4.db"));
  EXPECT_NE(dlopen("libnssckbi.so", RTLD_LAZY | RTLD_NOLOAD), nullptr);
  EXPECT_EQ(NSS_InitReadWrite(("sql:" + Store().string()).c_str()), SECSuccess);
}

}  // namespace

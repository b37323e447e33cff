#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "FrameworkFixture.h"
#include "Profile.h"
#include "RecentFileList.h"

namespace {

// Each test has a configuration directory of its own.
class ProfileTest : public testing::Test {
 protected:
  void SetUp() override { qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8()); }
  QString ProfilePath() const {
    return m_config.path() + "/Local AppWizard-Generated Applications/Tester.conf";
  }
  QTemporaryDir m_config;
};

TEST_F(ProfileTest, LivesUnderTheRegistryKeyInTheConfigurationDirectoryOnceRead) {
  const Profile profile("Local AppWizard-Generated Applications", "Tester");
  EXPECT_EQ(QString::fromStdString(profile.FilePath()), ProfilePath());
  EXPECT_TRUE(QFileInfo(ProfilePath()).isFile());
}

TEST_F(ProfileTest, TheRecentFileListKeepsTheFourNewestOnceEach) {
  RecentFileList list(4);
  for (const char* path : {"/a", "/b", "/c", "/d", "/e", "/c"}) {
    list.Add(path);
  }
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/c", "/e", "/d", "/b"}));
}

TEST_F(ProfileTest, TheListIsRewrittenWholeAndReadBack) {
  {
    Profile profile("Local AppWizard-Generated Applications", "Tester");
    profile.WriteString(RecentFileList::kSection, "File4", "/stale");
    RecentFileList list(4);
    list.Add("/old");
    list.Add("/new");
    list.WriteList(profile);
    ASSERT_TRUE(profile.Flush());
  }
  const QSettings written(ProfilePath(), QSettings::IniFormat);
  EXPECT_EQ(written.value("Recent File List/File1").toString(), "/new");
  EXPECT_EQ(written.value("Recent File List/File2").toString(), "/old");
  EXPECT_FALSE(written.contains("Recent File List/File4"));

  const Profile profile("Local AppWizard-Generated Applications", "Tester");
  RecentFileList readBack(4);
  readBack.ReadList(profile);
  EXPECT_EQ(readBack.Entries(), (std::vector<std::string>{"/new", "/old"}));
}

TEST_F(ProfileTest, ExitWritesTheListAndPreviewPagesOnlyWhenNotZero) {
  theTestApp.SetRegistryKey("Local AppWizard-Generated Applications");
  theTestApp.LoadStdProfileSettings(4);
  EXPECT_EQ(theTestApp.m_nNumPreviewPages, 0U);
  theTestApp.AddToRecentFileList("/doc");
  theTestApp.ExitInstance();
  {
    const QSettings written(ProfilePath(), QSettings::IniFormat);
    EXPECT_EQ(written.value("Recent File List/File1").toString(), "/doc");
    EXPECT_FALSE(written.contains("Settings/PreviewPages"));
  }
  theTestApp.m_nNumPreviewPages = 3;
  theTestApp.ExitInstance();
  const QSettings written(ProfilePath(), QSettings::IniFormat);
  EXPECT_EQ(written.value("Settings/PreviewPages").toUInt(), 3U);
}

// A profile that cannot be read costs its settings, and is never replaced.
TEST_F(ProfileTest, AProfilePathThatIsADirectoryCostsOnlyTheSettings) {
  ASSERT_TRUE(QDir().mkpath(ProfilePath()));
  Profile profile("Local AppWizard-Generated Applications", "Tester");
  EXPECT_EQ(profile.GetString(RecentFileList::kSection, "File1", "none"), "none");
  profile.WriteString(RecentFileList::kSection, "File1", "/new");
  EXPECT_FALSE(profile.Flush());
  EXPECT_TRUE(QFileInfo(ProfilePath()).isDir());
}

}  // namespace

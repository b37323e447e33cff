/*
 * Checks how settings and the recent-file list are stored in an INI file below XDG_CONFIG_HOME.
 * The tests follow one order: Add to the list, WriteList into the profile, Flush to disk. They
 * then look at the result through a separate QSettings or a new Profile, so that what reached the
 * file is checked and not what the first object remembers. The later tests cover a path that holds
 * something unreadable, and file names that are not valid text.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "FrameworkFixture.h"
#include "Profile.h"
#include "RecentFileList.h"

namespace {

// Each test has a configuration directory of its own.
class ProfileTest : public testing::Test {
 protected:
  // Has to come before a test builds its Profile, which is expected to find its file below this
  // directory.
  void SetUp() override { qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8()); }
  // The folder is the registry key and the file is the application's name, so both must match what
  // the tests give to Profile and theTestApp.
  QString ProfilePath() const {
    return m_config.path() + "/Local AppWizard-Generated Applications/Tester.conf";
  }
  QTemporaryDir m_config;
};

TEST_F(ProfileTest, LivesUnderTheRegistryKeyInTheConfigurationDirectoryOnceRead) {
  const Profile profile("Local AppWizard-Generated Applications", "Tester");
  EXPECT_EQ(QString::fromStdString(profile.FilePath()), ProfilePath());
  // Nothing was written, so constructing the profile alone must leave a file there.
  EXPECT_TRUE(QFileInfo(ProfilePath()).isFile());
}

TEST_F(ProfileTest, TheRecentFileListKeepsTheFourNewestOnceEach) {
  RecentFileList list(4);
  // After /e the list is /e /d /c /b, as /a fell off the end; adding /c again moves it to the
  // front without dropping another.
  for (const char* path : {"/a", "/b", "/c", "/d", "/e", "/c"}) {
    list.Add(path);
  }
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/c", "/e", "/d", "/b"}));
}

TEST_F(ProfileTest, TheListIsRewrittenWholeAndReadBack) {
  {
    Profile profile("Local AppWizard-Generated Applications", "Tester");
    // The list written below has two entries, so this fourth one survives unless WriteList clears
    // the old ones.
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
  // The application object is shared by the tests, so its settings are loaded again from this
  // test's own directory.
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
  // A second exit on the same object must write again, now with a page count that is not zero.
  theTestApp.ExitInstance();
  const QSettings written(ProfilePath(), QSettings::IniFormat);
  EXPECT_EQ(written.value("Settings/PreviewPages").toUInt(), 3U);
}

// Opening a FIFO for reading waits for a writer. Should the profile do so,
// this writer comes after a generous while, so that the test fails instead
// of hanging.
class FifoWatchdog {
 public:
  explicit FifoWatchdog(std::string path)
      : m_path(std::move(path)), m_thread([this] { Watch(); }) {}
  ~FifoWatchdog() {
    {
      // Setting the flag under the mutex keeps the thread from missing it between its check and
      // its sleep. The join must follow, since destroying a running std::thread ends the program.
      const std::lock_guard lock(m_mutex);
      m_done = true;
    }
    m_wake.notify_one();
    m_thread.join();
  }
  // The thread holds this object's address, so the object must not be copied.
  FifoWatchdog(const FifoWatchdog&) = delete;
  FifoWatchdog& operator=(const FifoWatchdog&) = delete;
  bool Fired() const { return m_fired; }

 private:
  void Watch() {
    std::unique_lock lock(m_mutex);
    if (!m_wake.wait_for(lock, std::chrono::seconds(30), [this] { return m_done; })) {
      // Set before the open releases a waiting reader, so Fired() is already true when that read
      // returns. Closing at once then gives the reader an end of file.
      m_fired = true;
      ::close(::open(m_path.c_str(), O_WRONLY));
    }
  }
  std::string m_path;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_done = false;
  std::atomic<bool> m_fired = false;
  // Declared last because members are built in this order: the thread uses all the others as soon
  // as it starts.
  std::thread m_thread;
};

// What is at the profile's path, as a test compares it before and after.
std::string Describe(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) {
    return "nothing";
  }
  // Only a regular file is opened below; opening a FIFO here would itself wait for a writer.
  if (!info.isFile()) {
    return info.isDir() ? "a directory" : "not a file";
  }
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? "a file: " + file.readAll().toStdString() : "unreadable";
}

struct UnreadableCase {
  const char* what;
  std::function<void(const QString&)> make;
};

void PrintTo(const UnreadableCase& unreadable, std::ostream* out) { *out << unreadable.what; }

// Returns void because ASSERT_TRUE needs that; a failure leaves this helper, not the calling test.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The damaged row does hold a File1 entry, but under a section header without its closing bracket,
// so reading "none" shows that nothing was salvaged.
const UnreadableCase kUnreadable[] = {
    {"a directory", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
    {"a FIFO", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0600), 0); }},
    {"damaged",
     [](const QString& path) {
       WriteBytes(path, "\x01\x02 noise\n[Recent File List\nFile1=/kept\n");
     }},
};

class UnreadableProfileTest : public ProfileTest,
                              public testing::WithParamInterface<UnreadableCase> {};

// A profile that cannot be read costs its settings, and is never replaced:
// not when written and flushed, and not when the profile goes away.
TEST_P(UnreadableProfileTest, CostsOnlyTheSettingsAndIsLeftAsItWas) {
  // Neither mkfifo nor opening a file for writing creates missing parent folders.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(ProfilePath()).path()));
  GetParam().make(ProfilePath());
  const std::string before = Describe(ProfilePath());
  {
    // Outlives the inner block, so it also covers a wait in the profile's destructor.
    const FifoWatchdog watchdog(QFile::encodeName(ProfilePath()).toStdString());
    {
      Profile profile("Local AppWizard-Generated Applications", "Tester");
      EXPECT_EQ(profile.GetString(RecentFileList::kSection, "File1", "none"), "none");
      RecentFileList list(4);
      list.Add("/new");
      list.WriteList(profile);
      EXPECT_FALSE(profile.Flush());
    }
    ASSERT_FALSE(watchdog.Fired()) << "reading the profile waited for a writer";
  }
  EXPECT_EQ(Describe(ProfilePath()), before);
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadableProfileTest, testing::ValuesIn(kUnreadable),
                         [](const testing::TestParamInfo<UnreadableCase>& param) {
                           // Blanks are not allowed in test names: "a FIFO" becomes "aFIFO".
                           std::string name = param.param.what;
                           std::erase(name, ' ');
                           return name;
                         });

// A path is bytes: one that is not UTF-8 comes back as it went in, and one
// that is stays plain text in the file.
TEST_F(ProfileTest, PathsComeBackByteForByte) {
  const std::string notUtf8 = "/receipts/\xff\xfe\xc0.txt";
  const std::string korean = "/receipts/영수증.txt";
  {
    Profile profile("Local AppWizard-Generated Applications", "Tester");
    RecentFileList list(4);
    list.Add(notUtf8);
    list.Add(korean);
    list.WriteList(profile);
    ASSERT_TRUE(profile.Flush());
  }
  const Profile profile("Local AppWizard-Generated Applications", "Tester");
  RecentFileList readBack(4);
  readBack.ReadList(profile);
  EXPECT_EQ(readBack.Entries(), (std::vector<std::string>{korean, notUtf8}));
  // Added last, the Korean path is File1; finding it literally in the file shows that it was not
  // escaped.
  EXPECT_NE(Describe(ProfilePath()).find("File1=" + korean + "\n"), std::string::npos);
}

}  // namespace

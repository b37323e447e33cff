/*
 * Checks which download folder is taken from the text of a user-dirs file. Each row passes the
 * whole text together with a fixed home directory, so no row needs a file on disk or the real
 * home. The result is compared as a full path, with the empty string standing for a text without a
 * usable line.
 */
#include "DownloadFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"

namespace {

constexpr char kHome[] = "/home/payer";

struct UserDirsCase {
  const char* name;
  const char* userDirs;
  const char* folder;  // "" when the text names none
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the struct; a
// failure then shows the row's name instead of raw bytes.
void PrintTo(const UserDirsCase& c, std::ostream* os) { *os << c.name; }

class DownloadFolderNamedInTest : public testing::TestWithParam<UserDirsCase> {};

TEST_P(DownloadFolderNamedInTest, GivesTheFolderTheLineNames) {
  EXPECT_EQ(DownloadFolderNamedIn(QString::fromUtf8(GetParam().userDirs), kHome).toStdString(),
            GetParam().folder);
}

// A line counts only with the exact key, an equals sign and a closed quoted value that is absolute
// or starts with $HOME, followed by a slash or nothing. The last line that counts wins. Paths come
// out normalized: $HOME/./a/../d/ gives /home/payer/d.
const UserDirsCase kUserDirsCases[] = {
    {"As xdg-user-dirs writes it",
     "# This file is written by xdg-user-dirs-update\n"
     "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
     "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n",
     "/home/payer/Downloads"},
    {"Korean folder name", "XDG_DOWNLOAD_DIR=\"$HOME/다운로드\"\n", "/home/payer/다운로드"},
    {"Absolute path", "XDG_DOWNLOAD_DIR=\"/srv/받은 파일\"", "/srv/받은 파일"},
    {"Home itself", "XDG_DOWNLOAD_DIR=\"$HOME\"\n", "/home/payer"},
    {"Home with a slash", "XDG_DOWNLOAD_DIR=\"$HOME/\"\n", "/home/payer"},
    {"Blanks around the name and the sign", "  \tXDG_DOWNLOAD_DIR = \"$HOME/d\"  \n",
     "/home/payer/d"},
    {"Escaped quote and backslash", "XDG_DOWNLOAD_DIR=\"$HOME/a\\\"b\\\\c\"\n",
     "/home/payer/a\"b\\c"},
    {"The last line counts",
     "XDG_DOWNLOAD_DIR=\"$HOME/first\"\nXDG_DOWNLOAD_DIR=\"$HOME/second\"\n", "/home/payer/second"},
    {"A bad later line leaves the earlier",
     "XDG_DOWNLOAD_DIR=\"$HOME/first\"\nXDG_DOWNLOAD_DIR=second\n", "/home/payer/first"},
    {"A line ended by CR LF", "XDG_DOWNLOAD_DIR=\"$HOME/d\"\r\n", "/home/payer/d"},
    {"Dots are resolved", "XDG_DOWNLOAD_DIR=\"$HOME/./a/../d/\"\n", "/home/payer/d"},
    {"No download line", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", ""},
    {"Empty file", "", ""},
    {"Commented out", "# XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", ""},
    {"Unquoted", "XDG_DOWNLOAD_DIR=$HOME/Downloads\n", ""},
    {"Unclosed quote", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\n", ""},
    {"Relative path", "XDG_DOWNLOAD_DIR=\"Downloads\"\n", ""},
    {"Another variable in front", "XDG_DOWNLOAD_DIR=\"$USER/d\"\n", ""},
    {"Home glued to a name", "XDG_DOWNLOAD_DIR=\"$HOMEd\"\n", ""},
    {"Longer key", "XDG_DOWNLOAD_DIRS=\"$HOME/d\"\n", ""},
    {"No equals sign", "XDG_DOWNLOAD_DIR \"$HOME/d\"\n", ""},
};
INSTANTIATE_TEST_SUITE_P(Table, DownloadFolderNamedInTest, testing::ValuesIn(kUserDirsCases),
                         [](const testing::TestParamInfo<UserDirsCase>& testCase) {
                           // gtest allows only letters, digits and underscores in a test name, and
                           // these names hold blanks, so they go through CaseName.
                           return CaseName(testCase.index, testCase.param.name);
                         });

}  // namespace

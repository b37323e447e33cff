#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "CaseNames.h"
#include "CommandIds.h"
#include "FrameworkFixture.h"

namespace {

class DocTemplateTest : public FrameworkTest {
 protected:
  std::string MakeFile(const std::string& name, const std::string& content) {
    std::string path = m_dir.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path) << content;
    return path;
  }
  QTemporaryDir m_dir;
};

TEST_F(DocTemplateTest, ANewDocumentIsUntitledAndShownOnce) {
  EXPECT_EQ(TestView::initialUpdates, 1);
  EXPECT_EQ(Document()->GetTitle(), "제목 없음");
  EXPECT_TRUE(MainFrame()->GetWidget()->isVisible());
}

TEST_F(DocTemplateTest, NewReusesTheDocumentFrameAndViewAndUpdatesTheViewAgain) {
  CFrameWnd* frame = MainFrame();
  CDocument* document = Document();
  MainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
  EXPECT_EQ(TestView::initialUpdates, 2);
  EXPECT_EQ(MainFrame(), frame);
  EXPECT_EQ(Document(), document);
  EXPECT_TRUE(modals.messages.empty());
}

// A view destroyed inside one of its own messages is deleted only once that
// message is done; its document must not count it until then, or closing
// the document would wait for a view that is gone.
TEST_F(DocTemplateTest, AViewLeavesItsDocumentWhenItsWindowIsDestroyed) {
  CDocument* document = Document();
  View()->SendMessage(kDestroyFromInside);
  EXPECT_EQ(Trace(), "left its document ");
  EXPECT_TRUE(document->Views().empty());
  MainFrame()->DestroyWindow();
}

TEST_F(DocTemplateTest, OpeningAFileUpdatesTheViewAndListsTheFile) {
  const std::string path = MakeFile("receipt.txt", "whatever is in it");
  modals.fileToChoose = QString::fromStdString(path);
  MainFrame()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  EXPECT_EQ(modals.openDialogTitle, "열기");
  EXPECT_EQ(TestView::initialUpdates, 2);
  EXPECT_EQ(Document()->GetPathName(), path);
  EXPECT_EQ(Document()->GetTitle(), "receipt.txt");
  ASSERT_FALSE(theTestApp.RecentFiles().empty());
  EXPECT_EQ(theTestApp.RecentFiles().front(), path);
}

TEST_F(DocTemplateTest, OpeningTheOpenDocumentAgainOnlyBringsItToTheFront) {
  const std::string path = MakeFile("a.txt", "a");
  ASSERT_NE(theTestApp.OpenDocumentFile(path.c_str()), nullptr);
  EXPECT_EQ(theTestApp.OpenDocumentFile(path.c_str()), Document());
  EXPECT_EQ(TestView::initialUpdates, 2);
}

// A relative path names the file by the working directory of the moment:
// the document and the recent-file list keep its full path, and naming the
// same file either way only brings the window to the front.
TEST_F(DocTemplateTest, ARelativePathIsKeptInFull) {
  const std::string path = MakeFile("receipt.txt", "r");
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(m_dir.path() + "/.."));
  const std::string relative = "./" + QFileInfo(m_dir.path()).fileName().toStdString() + "/../" +
                               QFileInfo(m_dir.path()).fileName().toStdString() + "/receipt.txt";
  CDocument* opened = theTestApp.OpenDocumentFile(relative.c_str());
  CDocument* again = theTestApp.OpenDocumentFile(path.c_str());
  QDir::setCurrent(before);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(again, opened);
  EXPECT_EQ(TestView::initialUpdates, 2);
  EXPECT_EQ(Document()->GetPathName(), path);
  EXPECT_EQ(Document()->GetTitle(), "receipt.txt");
  ASSERT_FALSE(theTestApp.RecentFiles().empty());
  EXPECT_EQ(theTestApp.RecentFiles().front(), path);
}

struct BadFileCase {
  const char* name;
  const char* message;
};

class UnopenableFileTest : public DocTemplateTest,
                           public testing::WithParamInterface<BadFileCase> {};

// A file that cannot be opened is reported, and the document and its view
// stay as they were: no new update of the view.
TEST_P(UnopenableFileTest, IsReportedAndLeavesTheDocumentAsItWas) {
  std::string path = m_dir.filePath(GetParam().name).toStdString();
  if (std::string(GetParam().name) == "directory") {
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  } else if (std::string(GetParam().name) == "fifo") {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  }
  CDocument* document = Document();
  EXPECT_EQ(theTestApp.OpenDocumentFile(path.c_str()), nullptr);
  EXPECT_EQ(modals.messages,
            (std::vector<std::string>{std::string("Tester: ") + GetParam().message + path}));
  EXPECT_EQ(Document(), document);
  EXPECT_EQ(Document()->GetPathName(), "");
  EXPECT_EQ(TestView::initialUpdates, 1);
}

const BadFileCase kBadFiles[] = {
    {"missing", "not found: "},
    {"directory", "bad path: "},
    {"fifo", "invalid file: "},
};
INSTANTIATE_TEST_SUITE_P(Table, UnopenableFileTest, testing::ValuesIn(kBadFiles),
                         NamedBy<BadFileCase>([](const BadFileCase& c) { return c.name; }));

// Saving has nothing to write: the file that was opened keeps its bytes and
// its modification time.
TEST_F(DocTemplateTest, SavingNeverTouchesTheOpenedFile) {
  const std::string path = MakeFile("kept.txt", "precious bytes");
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_NE(theTestApp.OpenDocumentFile(path.c_str()), nullptr);
  MainFrame()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious bytes");
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_TRUE(modals.messages.empty());
}

}  // namespace

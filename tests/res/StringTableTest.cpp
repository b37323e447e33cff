#include <gtest/gtest.h>

#include <QByteArrayView>
#include <QStringDecoder>
#include <set>
#include <string>
#include <vector>

#include "CommandIds.h"
#include "ResourceScriptTables.h"
#include "resource.h"

namespace {

std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    fields.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) {
      return fields;
    }
    start = end + 1;
  }
}

bool IsUtf8(std::string_view text) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  static_cast<void>(decoder.decode(QByteArrayView(text.data(), std::ssize(text))));
  return !decoder.hasError();
}

TEST(StringTable, IdsAreUnique) {
  std::set<UINT> seen;
  for (const StringResource& s : resource_script::Module().strings) {
    EXPECT_TRUE(seen.insert(s.id).second) << "string id " << s.id << " appears twice";
  }
}

// The framework shows these, or builds titles and dialogs from them, when a
// document is created, opened or saved; a missing one leaves a blank.
TEST(StringTable, HoldsEveryTextTheFrameworkShows) {
  const UINT shown[] = {
      AFX_IDS_APP_TITLE,          AFX_IDS_OPENFILE,           AFX_IDS_SAVEFILE,
      AFX_IDS_ALLFILTER,          AFX_IDS_UNTITLED,           AFX_IDP_INVALID_FILENAME,
      AFX_IDP_FAILED_TO_OPEN_DOC, AFX_IDP_FAILED_TO_SAVE_DOC, AFX_IDP_FAILED_TO_CREATE_DOC,
      AFX_IDP_FILE_NOT_FOUND,     AFX_IDP_FILE_BAD_PATH,      AFX_IDP_FILE_ACCESS_DENIED,
      AFX_IDP_FILE_INVALID_FILE,
  };
  for (const UINT id : shown) {
    EXPECT_FALSE(ScriptString(id).empty()) << "string " << id;
  }
}

// The framework puts the file's name where "%1" stands.
TEST(StringTable, FileErrorsNameTheFileOnce) {
  const UINT fileErrors[] = {AFX_IDP_FILE_NOT_FOUND, AFX_IDP_FILE_BAD_PATH,
                             AFX_IDP_FILE_ACCESS_DENIED, AFX_IDP_FILE_INVALID_FILE};
  for (const UINT id : fileErrors) {
    const std::string_view text = ScriptString(id);
    const std::size_t first = text.find("%1");
    EXPECT_NE(first, std::string_view::npos) << "string " << id;
    EXPECT_EQ(text.find("%1", first + 1), std::string_view::npos) << "string " << id;
  }
}

// Window title, document name, new-file name, filter name, filter extension,
// registry file type id and name. Without a document name new documents are
// untitled; without a filter the dialogs offer only all files.
TEST(DocumentString, HasSevenFieldsWithTitleAndNoDocumentNameOrFilter) {
  const std::vector<std::string_view> fields = SplitFields(ScriptString(IDR_MAINFRAME));
  ASSERT_EQ(fields.size(), 7U);
  EXPECT_EQ(fields[0], ScriptString(AFX_IDS_APP_TITLE));
  EXPECT_TRUE(fields[1].empty());
  EXPECT_TRUE(fields[3].empty());
  EXPECT_TRUE(fields[4].empty());
  for (const std::size_t named : {2U, 5U, 6U}) {
    EXPECT_FALSE(fields[named].empty()) << "field " << named;
  }
}

// Every text the program shows or hands to Qt is UTF-8, this platform's 8-bit
// code page; a file saved in the old Korean code page would show mojibake.
TEST(ResourceTexts, AreUtf8) {
  const ResourceModule& module = resource_script::Module();
  for (const StringResource& s : module.strings) {
    EXPECT_TRUE(IsUtf8(s.text)) << "string " << s.id;
  }
  for (const MenuResource& menu : module.menus) {
    for (const MenuPopup& popup : menu.popups) {
      EXPECT_TRUE(IsUtf8(popup.text)) << "menu " << menu.id;
      for (const MenuItem& item : popup.items) {
        EXPECT_TRUE(IsUtf8(item.text)) << "menu item " << item.command;
      }
    }
  }
  for (const VersionString& v : module.version.strings) {
    EXPECT_TRUE(IsUtf8(v.value)) << std::string(v.key);
  }
}

}  // namespace

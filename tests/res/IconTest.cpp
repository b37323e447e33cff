#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <charconv>
#include <set>
#include <string>

#include "ResourceScriptTables.h"
#include "resource.h"

namespace {

// Images are named "<icon>-<size>.png"; the size is the stated one.
int StatedSize(std::string_view path) {
  const std::size_t dash = path.rfind('-');
  const std::size_t dot = path.rfind('.');
  int size = 0;
  if (dash != std::string_view::npos && dot != std::string_view::npos && dash < dot) {
    std::from_chars(path.data() + dash + 1, path.data() + dot, size);
  }
  return size;
}

QImage Load(std::string_view path) {
  return QImage(QString::fromUtf8(path.data(), std::ssize(path)));
}

std::size_t ColourCount(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::set<QRgb> colours;
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      colours.insert(argb.pixel(x, y));
    }
  }
  return colours.size();
}

// Loading through the ":/" paths also shows that the images compiled into the
// static resource library survive linking into an executable.
TEST(Icons, EveryImageLoadsAtItsStatedSize) {
  for (const IconResource& icon : resource_script::Module().icons) {
    for (const std::string_view path : icon.images) {
      SCOPED_TRACE(std::string(path));
      const QImage image = Load(path);
      ASSERT_FALSE(image.isNull());
      const int size = StatedSize(path);
      EXPECT_EQ(image.width(), size);
      EXPECT_EQ(image.height(), size);
    }
  }
}

// The window class icon sizes of the original program, in its 16 colours.
TEST(Icons, ProgramAndDocumentIconsHave16ColourSmallImages) {
  for (const UINT id : {IDR_MAINFRAME, IDR_QUORVELTYPE}) {
    SCOPED_TRACE(id);
    const IconResource* icon = ScriptEntry(resource_script::Module().icons, id);
    ASSERT_NE(icon, nullptr);
    std::set<int> smallSizes;
    for (const std::string_view path : icon->images) {
      const int size = StatedSize(path);
      if (size <= 32) {
        smallSizes.insert(size);
        EXPECT_LE(ColourCount(Load(path)), 16U) << std::string(path);
      }
    }
    EXPECT_EQ(smallSizes, (std::set<int>{16, 32}));
  }
}

}  // namespace

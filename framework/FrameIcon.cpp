#include "FrameIcon.h"

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <string_view>
#include <vector>

#include "core/ThreadPriority.h"

namespace {

// Only images are made here: pixmaps belong to the GUI thread. The thread
// starts where the GUI thread runs, while that thread makes the frame and
// waits on the X server now and then: at a lower priority it gives way the
// moment the GUI thread wakes.
QList<QImage> ReadImages(const std::vector<std::string_view>& paths) {
  LowerCurrentThreadPriority();
  QList<QImage> images;
  for (const std::string_view path : paths) {
    QImage image(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    if (!image.isNull()) {
      images.append(image);
    }
  }
  return images;
}

}  // namespace

void FrameIcon::Decode(const IconResource& icon) {
  m_images = std::async(std::launch::async, ReadImages,
                        std::vector<std::string_view>(icon.images.begin(), icon.images.end()));
}

void FrameIcon::ApplyTo(QWidget& widget) {
  if (!m_images.valid()) {
    return;
  }
  QIcon icon;
  for (const QImage& image : m_images.get()) {
    icon.addPixmap(QPixmap::fromImage(image));
  }
  widget.setWindowIcon(icon);
}

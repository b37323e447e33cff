#pragma once

#include <QImage>
#include <QList>
#include <future>

#include "Resources.h"

class QWidget;

// A frame's window icon, decoded on a thread of its own while the frame and
// its view are made and the page is requested, so that the engine's thread
// does not wait on image decoding before the request goes out.
class FrameIcon {
 public:
  // Starts reading the icon's images.
  void Decode(const IconResource& icon);

  // Gives the widget the icon, waiting for the images if they are still
  // being read; once given, later calls do nothing.
  void ApplyTo(QWidget& widget);

 private:
  std::future<QList<QImage>> m_images;
};

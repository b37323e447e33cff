/*
 * Sets QT_QPA_PLATFORM to xcb unless it already names xcb, and hands back the different value it
 * displaced.
 */
#include "XcbPlatform.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";
constexpr char kXcb[] = "xcb";

// "name:option=value,..." names the platform before the colon.
bool NamesXcb(const QByteArray& value) {
  return value == kXcb || value.startsWith(QByteArray(kXcb) + ':');
}

}  // namespace

std::optional<std::string> UseXcbPlatform() {
  const QByteArray asked = qgetenv(kPlatformVariable);
  if (NamesXcb(asked)) {
    return std::nullopt;
  }
  qputenv(kPlatformVariable, kXcb);
  // An unset variable also reads as empty: no choice was overridden, so none is reported.
  if (asked.isEmpty()) {
    return std::nullopt;
  }
  return asked.toStdString();
}

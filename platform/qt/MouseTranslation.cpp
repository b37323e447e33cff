/*
 * Maps the event's type and its button separately, and builds a message only when both have a
 * counterpart.
 */
#include "MouseTranslation.h"

#include <QMouseEvent>

#include "core/Messages.h"

namespace {

std::optional<UINT> MessageOf(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return WM_XBUTTONDOWN;
    case QEvent::MouseButtonRelease:
      return WM_XBUTTONUP;
    default:
      return std::nullopt;
  }
}

std::optional<UINT> XButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::BackButton:
      return XBUTTON1;
    case Qt::ForwardButton:
      return XBUTTON2;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<MSG> TranslateMouseEvent(const QMouseEvent& event, HWND target) {
  const std::optional<UINT> message = MessageOf(event.type());
  const std::optional<UINT> button = XButtonOf(event.button());
  // A left click has a message but no X button, so it gives nothing and goes on to Qt's own
  // delivery.
  if (!message || !button) {
    return std::nullopt;
  }
  // Widened before the shift into the high word: XBUTTON2, which is 2, becomes 0x20000.
  return MSG{target, *message, WPARAM{*button} << 16U, 0};
}

#include "MouseTranslation.h"

#include <QMouseEvent>
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "core/Messages.h"

namespace {

constexpr std::array<std::pair<Qt::MouseButton, UINT>, 2> kXButtons = {{
    {Qt::BackButton, XBUTTON1},
    {Qt::ForwardButton, XBUTTON2},
}};

constexpr std::array<std::pair<Qt::MouseButton, WPARAM>, 5> kHeldButtons = {{
    {Qt::LeftButton, MK_LBUTTON},
    {Qt::RightButton, MK_RBUTTON},
    {Qt::MiddleButton, MK_MBUTTON},
    {Qt::BackButton, MK_XBUTTON1},
    {Qt::ForwardButton, MK_XBUTTON2},
}};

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

WPARAM HeldFlags(const QMouseEvent& event) {
  WPARAM flags = 0;
  for (const auto& [button, flag] : kHeldButtons) {
    if (event.buttons().testFlag(button)) {
      flags |= flag;
    }
  }
  if (event.modifiers().testFlag(Qt::ShiftModifier)) {
    flags |= MK_SHIFT;
  }
  if (event.modifiers().testFlag(Qt::ControlModifier)) {
    flags |= MK_CONTROL;
  }
  return flags;
}

// Each coordinate is a signed 16-bit word, as on the original platform.
LPARAM PositionWords(const QPoint& position) {
  const auto word = [](int value) {
    return static_cast<LPARAM>(static_cast<std::uint16_t>(value));
  };
  return word(position.x()) | (word(position.y()) << 16);
}

}  // namespace

std::optional<MSG> TranslateMouseEvent(const QMouseEvent& event, HWND target,
                                       const QPoint& position) {
  const std::optional<UINT> message = MessageOf(event.type());
  const auto* button =
      std::find_if(kXButtons.begin(), kXButtons.end(),
                   [&event](const auto& entry) { return entry.first == event.button(); });
  if (!message || button == kXButtons.end()) {
    return std::nullopt;
  }
  const WPARAM wParam = (WPARAM{button->second} << 16) | HeldFlags(event);
  return MSG{target, *message, wParam, PositionWords(position)};
}

/*
 * Turns Qt key events into key messages in two steps. The key code is looked up first, and a key
 * without one ends the translation, so that PlatformApplication lets Qt deliver it as usual. The
 * event's type, modifiers and repeat state then choose the message and fill lParam.
 */
#include "KeyTranslation.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>
#include <utility>

#include "core/Messages.h"
#include "core/VirtualKeys.h"

namespace {

// The keyboard's own browser keys are among them: Refresh and Reload are two
// keys for one thing.
constexpr std::array<std::pair<int, UINT>, 24> kNamedKeys = {{
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Back, VK_BROWSER_BACK},
    {Qt::Key_Forward, VK_BROWSER_FORWARD},
    {Qt::Key_Refresh, VK_BROWSER_REFRESH},
    {Qt::Key_Reload, VK_BROWSER_REFRESH},
}};

}  // namespace

UINT VirtualKeyOf(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return static_cast<UINT>(qtKey);  // letters and digits are their ASCII codes in both
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
    // Both function key ranges run without gaps, so the offset carries over: Key_F5 is 4 past
    // Key_F1 and gives VK_F1 + 4.
    return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
  }
  const auto* found = std::find_if(kNamedKeys.begin(), kNamedKeys.end(),
                                   [qtKey](const auto& entry) { return entry.first == qtKey; });
  // 0 doubles as "no such key", so no entry of the table may map to it.
  return found == kNamedKeys.end() ? 0 : found->second;
}

std::optional<MSG> TranslateKeyEvent(const QKeyEvent& event, HWND target) {
  const UINT virtualKey = VirtualKeyOf(event.key());
  if (virtualKey == 0) {
    return std::nullopt;
  }
  const bool pressed = event.type() == QEvent::KeyPress;
  const bool alt = event.modifiers().testFlag(Qt::AltModifier);
  UINT message = pressed ? WM_KEYDOWN : WM_KEYUP;
  if (alt) {
    message = pressed ? WM_SYSKEYDOWN : WM_SYSKEYUP;
  }
  // At least one press is reported even if the event counts none, and the mask keeps a large count
  // out of the flag bits.
  LPARAM lParam = std::max(event.count(), 1) & KF_REPEAT_MASK;
  if (alt) {
    lParam |= KF_ALTDOWN_BIT;
  }
  // The key was down before this event if it repeats or is being released. Alt+F4 thus gives
  // WM_SYSKEYDOWN with count 1 and the Alt bit, and its release WM_SYSKEYUP with the
  // previous-state bit added.
  if (event.isAutoRepeat() || !pressed) {
    lParam |= KF_PREVIOUS_STATE_BIT;
  }
  return MSG{target, message, virtualKey, lParam};
}

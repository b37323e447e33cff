/*
 * Answers from the modifiers of the input being handled, if there is one, so that a key's handler
 * sees them as they were when the event was made.
 */
#include "KeyState.h"

#include "PlatformApplication.h"
#include "core/VirtualKeys.h"

short GetKeyState(int virtualKey) {
  const PlatformApplication* app = PlatformApplication::Instance();
  const Qt::KeyboardModifiers held =
      app != nullptr ? app->CurrentModifiers() : QGuiApplication::queryKeyboardModifiers();
  Qt::KeyboardModifier modifier = Qt::NoModifier;
  switch (static_cast<UINT>(virtualKey)) {
    case VK_SHIFT:
      modifier = Qt::ShiftModifier;
      break;
    case VK_CONTROL:
      modifier = Qt::ControlModifier;
      break;
    case VK_MENU:
      modifier = Qt::AltModifier;
      break;
    default:
      return 0;
  }
  // 0x8000 is the short's sign bit, so a held key reads as negative.
  return held.testFlag(modifier) ? static_cast<short>(0x8000) : short{0};
}

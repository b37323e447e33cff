/*
 * Scans an accelerator table in order for a key-down message and returns the first matching
 * entry's command.
 */
#include "Accelerators.h"

#include "core/Messages.h"
#include "core/VirtualKeys.h"
#include "qt/KeyState.h"

namespace {

bool IsHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// Alt comes from the message itself, Shift and Ctrl from GetKeyState; an entry with only FCONTROL
// fails while Shift is also held.
bool ModifiersMatch(const ACCEL& entry, bool alt) {
  return IsHeld(VK_SHIFT) == ((entry.fVirt & FSHIFT) != 0) &&
         IsHeld(VK_CONTROL) == ((entry.fVirt & FCONTROL) != 0) &&
         alt == ((entry.fVirt & FALT) != 0);
}

}  // namespace

UINT TranslateAccelerator(std::span<const ACCEL> table, const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) {
    return 0;
  }
  const bool alt = (msg.lParam & KF_ALTDOWN_BIT) != 0;
  for (const ACCEL& entry : table) {
    if ((entry.fVirt & FVIRTKEY) != 0 && entry.key == msg.wParam && ModifiersMatch(entry, alt)) {
      return entry.cmd;
    }
  }
  return 0;
}

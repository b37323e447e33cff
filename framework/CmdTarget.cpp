/*
 * Looks a command up in the object's message map and runs the handler found.
 */
#include "CmdTarget.h"

const ClassDefinition<CCmdTarget> CCmdTarget::definition{.name = "CCmdTarget"};

BOOL CCmdTarget::OnCmdMsg(UINT command) {
  return HandleFromOwnMap(WM_COMMAND, command, command, 0) ? TRUE : FALSE;
}

bool CCmdTarget::HandleFromOwnMap(UINT message, UINT command, WPARAM wParam, LPARAM lParam) {
  const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), message, command);
  if (entry == nullptr) {
    return false;
  }
  // A matching entry alone counts as handled; nothing the handler does changes the result.
  entry->handler(*this, wParam, lParam);
  return true;
}

#include "CmdTarget.h"

const CRuntimeClass CCmdTarget::runtimeClass = RuntimeClass<CObject>("CCmdTarget");
const MessageMap CCmdTarget::messageMap = {nullptr, {}};

const CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return &runtimeClass; }

const MessageMap* CCmdTarget::GetMessageMap() const { return &messageMap; }

BOOL CCmdTarget::OnCmdMsg(UINT command) {
  return HandleFromOwnMap(WM_COMMAND, command, command, 0) ? TRUE : FALSE;
}

bool CCmdTarget::HandleFromOwnMap(UINT message, UINT command, WPARAM wParam, LPARAM lParam) {
  const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), message, command);
  if (entry == nullptr) {
    return false;
  }
  entry->handler(*this, wParam, lParam);
  return true;
}

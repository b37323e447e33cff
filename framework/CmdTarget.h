#pragma once

#include "MessageMap.h"
#include "Object.h"

// An object that handles commands through its message map. Routing classes
// (frame, view, document) override OnCmdMsg to pass a command on.
class CCmdTarget : public CObject {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;

  // Handles the command if this object (or whatever it routes to) has a
  // handler for it; false if nobody does.
  virtual BOOL OnCmdMsg(UINT command);

  virtual const MessageMap* GetMessageMap() const;

 protected:
  static const MessageMap messageMap;

  // Calls the handler of this object's own map, without routing.
  bool HandleFromOwnMap(UINT message, UINT command, WPARAM wParam, LPARAM lParam);
};

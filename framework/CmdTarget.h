#pragma once

#include "FrameworkClass.h"

// An object that handles commands through its message map. Frames, views
// and documents pass a command on, in the order of CommandRouting.h.
class CCmdTarget : public FrameworkClass<CCmdTarget, CObject> {
 public:
  static const ClassDefinition<CCmdTarget> definition;

  // Handles the command if this object (or whatever it routes to) has a
  // handler for it; false if nobody does.
  virtual BOOL OnCmdMsg(UINT command);

 protected:
  // Calls the handler of this object's own map, without routing.
  bool HandleFromOwnMap(UINT message, UINT command, WPARAM wParam, LPARAM lParam);
};

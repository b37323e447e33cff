#pragma once

#include "FrameWnd.h"

// The program's only top-level window: fixed in place, size and title, and
// it tells the launcher when it is closed or told to exit.
class CMainFrame : public CFrameWnd {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;
  const MessageMap* GetMessageMap() const override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  static const MessageMapEntry messageEntries[];
  static const MessageMap messageMap;

  void OnAppExit();
  void OnClose();
};

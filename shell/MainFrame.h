#pragma once

#include "FrameWnd.h"

// The program's only top-level window: fixed in place, size and title, and
// it tells the launcher when it is closed or told to exit.
class CMainFrame : public FrameworkClass<CMainFrame, CFrameWnd> {
 public:
  static const ClassDefinition<CMainFrame> definition;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  void OnAppExit();
  void OnClose();
};

#pragma once

#include "WinApp.h"

// The application: builds the launch request from its command line and lets
// the framework create the document, the main frame and the browser view.
class CQuorvelApp : public FrameworkClass<CQuorvelApp, CWinApp> {
 public:
  static const ClassDefinition<CQuorvelApp> definition;

  CQuorvelApp();
  BOOL InitApplication() override;
  BOOL InitInstance() override;
};

#pragma once

#include "WinApp.h"

// The application: builds the launch request from its command line and lets
// the framework create the document, the main frame and the browser view.
class CQuorvelApp : public CWinApp {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;
  const MessageMap* GetMessageMap() const override;

  CQuorvelApp();
  BOOL InitApplication() override;
  BOOL InitInstance() override;

 protected:
  static const MessageMapEntry messageEntries[];
  static const MessageMap messageMap;
};

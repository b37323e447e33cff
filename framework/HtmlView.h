#pragma once

#include "View.h"

class BrowserControl;

// A view filled with the browser control.
class CHtmlView : public FrameworkClass<CHtmlView, CView> {
 public:
  static const ClassDefinition<CHtmlView> definition;

  // For messages under the view: the frame's accelerators first, then the
  // control's own keys.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Hands the request to the browser as it stands: a body of exactly
  // `postDataLength` bytes makes it a POST; `headers` are "Name: value"
  // lines ended by CR LF. No byte is added, encoded or dropped. The flags
  // and the target frame are the control's own: the view always navigates
  // itself, so it reads neither.
  void Navigate2(const char* url, DWORD flags = 0, const char* targetFrameName = nullptr,
                 const char* headers = nullptr, const void* postData = nullptr,
                 DWORD postDataLength = 0);

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  int OnCreate(CREATESTRUCT& cs) override;

  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnFilePrint();

 private:
  BrowserControl* m_browser = nullptr;
};

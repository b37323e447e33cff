#pragma once

#include "Wnd.h"

class CDocument;
class CFrameWnd;

// A window that shows a document, inside a frame.
class CView : public FrameworkClass<CView, CWnd> {
 public:
  static const ClassDefinition<CView> definition;

  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const;

  // Called when the view first shows its document, and again whenever the
  // document is renewed or replaced.
  virtual void OnInitialUpdate();

  BOOL OnCmdMsg(UINT command) override;

  CDocument* m_pDocument = nullptr;

 protected:
  void OnDestroy() override;
  void PostNcDestroy() override;

 private:
  void LeaveDocumentAndFrame();
};

#pragma once

#include "HtmlView.h"

// The browser view: it requests the payment guide page, keeps the user on
// it by refusing every key and button that would refresh it or go back,
// and turns a close request that reaches it, sent or posted, into the
// launcher's notification and the end of the program.
class CQuorvelView : public FrameworkClass<CQuorvelView, CHtmlView> {
 public:
  static const ClassDefinition<CQuorvelView> definition;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnClose();

 private:
  void EndOnCloseRequest();
};

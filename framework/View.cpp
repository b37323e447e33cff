#include "View.h"

#include <QWidget>

#include "CommandRouting.h"
#include "Document.h"
#include "FrameWnd.h"

const ClassDefinition<CView> CView::definition{.name = "CView"};

CView::~CView() {
  if (m_pDocument != nullptr) {
    m_pDocument->RemoveView(this);
  }
  if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() == this) {
    frame->SetActiveView(nullptr);
  }
}

CFrameWnd* CView::GetParentFrame() const {
  for (CWnd* parent = GetParent(); parent != nullptr; parent = parent->GetParent()) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) {
      return frame;
    }
  }
  return nullptr;
}

void CView::OnInitialUpdate() {
  if (GetWidget() != nullptr) {
    GetWidget()->update();
  }
}

BOOL CView::OnCmdMsg(UINT command) { return RouteCommand(CommandRouteFrom(*this), command); }

void CView::PostNcDestroy() { delete this; }

#include "View.h"

#include <QWidget>

#include "CommandRouting.h"
#include "Document.h"
#include "FrameWnd.h"

const ClassDefinition<CView> CView::definition{.name = "CView"};

CView::~CView() { LeaveDocumentAndFrame(); }

// A view destroyed inside one of its own messages is deleted only once that
// message is done: until then its document and its frame must not count it,
// or closing the document would wait for a view that has gone.
void CView::OnDestroy() {
  LeaveDocumentAndFrame();
  CWnd::OnDestroy();
}

void CView::LeaveDocumentAndFrame() {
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

/*
 * Runs a frame window from creation to destruction. LoadFrame gathers the menu, title,
 * accelerators and icon, then CreateEx creates the window; ApplyStyle lays out the widget and
 * OnCreate makes the view from the context that LoadFrame stored. InitialUpdateFrame later updates
 * the views, shows the window and sets its title. The frame deletes itself, both when loading
 * fails and when its window is gone, so callers must not delete it.
 */
#include "FrameWnd.h"

#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

#include "Accelerators.h"
#include "CommandRouting.h"
#include "Document.h"
#include "MenuBar.h"
#include "ResourceLookup.h"
#include "View.h"
#include "WinApp.h"
#include "qt/Windows.h"

const ClassDefinition<CFrameWnd> CFrameWnd::definition{
    .name = "CFrameWnd",
    .entries = {HandleMessage<&CFrameWnd::OnClose>(WM_CLOSE)},
};

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parent,
                          CCreateContext* context) {
  HMENU menu = AfxFindMenu(resourceId);
  if (menu == nullptr) {
    // A missing menu ends like a failed CreateEx, with the frame deleted, so the caller handles
    // both failures alike.
    delete this;
    return FALSE;
  }
  m_title = AfxExtractSubString(AfxLoadString(resourceId), CDocTemplate::windowTitle);
  m_hAccelTable = AfxFindAccelerators(resourceId);
  m_createContext = context;
  if (const IconResource* icon = AfxFindIcon(resourceId)) {
    m_icon.Decode(*icon);
  }

  // The window class is learnt from a scratch structure first, as it always
  // was: PreCreateWindow runs more than once.
  CREATESTRUCT scratch;
  PreCreateWindow(scratch);

  CREATESTRUCT cs;
  cs.style = defaultStyle;
  cs.lpszName = m_title.c_str();
  cs.hMenu = menu;
  if (CreateEx(cs, parent) == FALSE) {
    return FALSE;  // the frame has deleted itself
  }
  // The context belongs to the caller's stack and must not be kept beyond this call.
  m_createContext = nullptr;
  return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if ((cs.style & FWS_ADDTOTITLE) != 0) {
    // Puts the document's name ahead of the frame's own title in OnUpdateFrameTitle.
    cs.style |= FWS_PREFIXTITLE;
  }
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return TRUE;
}

void CFrameWnd::ApplyStyle(const CREATESTRUCT& cs) {
  m_style = cs.style;
  m_title = cs.lpszName != nullptr ? cs.lpszName : "";
  QWidget& widget = *GetWidget();
  auto* layout = new QVBoxLayout(&widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (cs.hMenu != nullptr) {
    layout->setMenuBar(CreateMenuBar(*cs.hMenu));
  }
  ApplyTopLevelStyle(widget, cs.style, cs.x, cs.y, cs.cx, cs.cy);
  widget.setWindowTitle(QString::fromUtf8(m_title));
}

int CFrameWnd::OnCreate(CREATESTRUCT& /*cs*/) {
  if (m_createContext != nullptr && CreateView(*m_createContext) == FALSE) {
    return -1;
  }
  return 0;
}

BOOL CFrameWnd::CreateView(CCreateContext& context) {
  CObject* object = context.m_pNewViewClass->CreateObject();
  auto* view = dynamic_cast<CView*>(object);
  if (view == nullptr) {
    delete object;
    return FALSE;
  }
  if (context.m_pCurrentDoc != nullptr) {
    // Linked before the window is created, so the view can already reach its document while it is
    // being created.
    context.m_pCurrentDoc->AddView(view);
  }
  CREATESTRUCT cs;
  cs.style = WS_CHILD | WS_VISIBLE;
  if (view->CreateEx(cs, this) == FALSE) {
    return FALSE;  // the view has deleted itself
  }
  // Needs the layout that ApplyStyle installs, so ApplyStyle must have run before the view is
  // made.
  GetWidget()->layout()->addWidget(view->GetWidget());
  SetActiveView(view);
  return TRUE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_hAccelTable == nullptr) {
    return FALSE;
  }
  const UINT command = TranslateAccelerator(m_hAccelTable->entries, *pMsg);
  if (command == 0) {
    return FALSE;
  }
  // The added flag marks the command as coming from a key. The message counts as consumed even if
  // no target handles the command.
  SendMessage(WM_COMMAND, command | kCommandFromAccelerator);
  return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT command) { return RouteCommand(CommandRouteFrom(*this), command); }

CDocument* CFrameWnd::GetActiveDocument() const {
  return m_activeView != nullptr ? m_activeView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible) {
  if (makeVisible != FALSE && document != nullptr) {
    for (CView* view : document->Views()) {
      view->OnInitialUpdate();
    }
  }
  // After the views' first update, which may start a page's request, and
  // before the frame is first shown.
  m_icon.ApplyTo(*GetWidget());
  if (makeVisible != FALSE) {
    // -1 leaves the choice to ActivateFrame.
    int showCommand = -1;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this && !m_shownOnce) {
      // The first showing of the main window uses the show command that the
      // process was started with.
      showCommand = app->m_nCmdShow;
      m_shownOnce = true;
    }
    ActivateFrame(showCommand);
  }
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int showCommand) {
  QWidget& widget = *GetWidget();
  if (showCommand == -1) {
    showCommand = widget.isMinimized() ? SW_RESTORE : SW_SHOW;
    // Checked last, so a hidden window gets SW_SHOWNORMAL even if it is also minimized.
    if (!widget.isVisible()) {
      showCommand = SW_SHOWNORMAL;
    }
  }
  ShowWindow(showCommand);
  widget.raise();
  widget.activateWindow();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  if ((m_style & FWS_ADDTOTITLE) == 0 || addToTitle == FALSE) {
    return;
  }
  const CDocument* document = GetActiveDocument();
  if (document == nullptr || document->GetTitle().empty()) {
    GetWidget()->setWindowTitle(QString::fromUtf8(m_title));
    return;
  }
  const std::string& name = document->GetTitle();
  const std::string title =
      (m_style & FWS_PREFIXTITLE) != 0 ? name + " - " + m_title : m_title + " - " + name;
  GetWidget()->setWindowTitle(QString::fromUtf8(title));
}

void CFrameWnd::OnClose() {
  CDocument* document = GetActiveDocument();
  // A document that refuses keeps the window open, before anything has been destroyed.
  if (document != nullptr && document->SaveModified() == FALSE) {
    return;
  }
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) {
    app->CloseAllDocuments(FALSE);
    // This frame may already be deleted here, so the test goes through app and touches no member.
    if (app->m_pMainWnd == nullptr) {
      return;  // closing the documents destroyed this frame
    }
  } else if (document != nullptr) {
    document->OnCloseDocument();
    // Closing the document destroys the frames of its views, this one included, so nothing may
    // follow but the return.
    return;
  }
  // Reached when there was no document to close, or when the main frame outlived the closing of
  // the documents.
  DestroyWindow();
}

// The frame must therefore have been allocated with new, and no member may be used once this has
// run.
void CFrameWnd::PostNcDestroy() { delete this; }

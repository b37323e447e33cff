#include "TestClasses.h"

#include "CommandIds.h"

std::string& Trace() {
  static std::string trace;
  return trace;
}

const CRuntimeClass TestDoc::runtimeClass = DynamicRuntimeClass<TestDoc, CDocument>("TestDoc");
const MessageMapEntry TestDoc::messageEntries[] = {
    HandleCommand<&TestDoc::OnAll>(kHandledByAll),
    HandleCommand<&TestDoc::OnFromDoc>(kHandledFromDoc),
};
const MessageMap TestDoc::messageMap = {&CDocument::messageMap, messageEntries};
const CRuntimeClass* TestDoc::GetRuntimeClass() const { return &runtimeClass; }
const MessageMap* TestDoc::GetMessageMap() const { return &messageMap; }

const CRuntimeClass TestFrame::runtimeClass =
    DynamicRuntimeClass<TestFrame, CFrameWnd>("TestFrame");
const MessageMapEntry TestFrame::messageEntries[] = {
    HandleCommand<&TestFrame::OnAll>(kHandledByAll),
    HandleCommand<&TestFrame::OnAll>(kHandledFromDoc),
    HandleCommand<&TestFrame::OnAll>(kHandledFromFrame),
};
const MessageMap TestFrame::messageMap = {&CFrameWnd::messageMap, messageEntries};
const CRuntimeClass* TestFrame::GetRuntimeClass() const { return &runtimeClass; }
const MessageMap* TestFrame::GetMessageMap() const { return &messageMap; }

BOOL TestFrame::PreTranslateMessage(MSG* pMsg) {
  Trace() += "frame-pre ";
  return CFrameWnd::PreTranslateMessage(pMsg);
}

const CRuntimeClass TestView::runtimeClass = DynamicRuntimeClass<TestView, CView>("TestView");
const MessageMapEntry TestView::messageEntries[] = {
    HandleCommand<&TestView::OnAll>(kHandledByAll),
    HandleKeyDown<&TestView::OnKeyDown>(),
};
const MessageMap TestView::messageMap = {&CView::messageMap, messageEntries};
const CRuntimeClass* TestView::GetRuntimeClass() const { return &runtimeClass; }
const MessageMap* TestView::GetMessageMap() const { return &messageMap; }

int TestView::initialUpdates = 0;
UINT TestView::consumedKey = 0;
UINT TestView::boxKey = 0;

BOOL TestView::PreTranslateMessage(MSG* pMsg) {
  Trace() += "view-pre ";
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == boxKey) {
    MessageBox("box");
    return FALSE;
  }
  return pMsg->message == WM_KEYDOWN && pMsg->wParam == consumedKey ? TRUE : FALSE;
}

void TestView::OnInitialUpdate() {
  ++initialUpdates;
  CView::OnInitialUpdate();
}

void TestView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT /*nFlags*/) {
  Trace() += "keydown(" + std::to_string(nChar) + "," + std::to_string(nRepCnt) + ") ";
  Default();
}

const CRuntimeClass TestApp::runtimeClass = RuntimeClass<CWinApp>("TestApp");
const MessageMapEntry TestApp::messageEntries[] = {
    HandleCommand<&TestApp::OnAll>(kHandledByAll),
    HandleCommand<&TestApp::OnAll>(kHandledFromDoc),
    HandleCommand<&TestApp::OnAll>(kHandledFromFrame),
    HandleCommand<&TestApp::OnAll>(kHandledByAppOnly),
    HandleCommand<&CWinApp::OnFileNew>(ID_FILE_NEW),
    HandleCommand<&CWinApp::OnFileOpen>(ID_FILE_OPEN),
};
const MessageMap TestApp::messageMap = {&CWinApp::messageMap, messageEntries};
const CRuntimeClass* TestApp::GetRuntimeClass() const { return &runtimeClass; }
const MessageMap* TestApp::GetMessageMap() const { return &messageMap; }

TestApp theTestApp;

/*
 * Implements the small application that the framework tests drive, with handlers that append a
 * word to one shared trace string. The classes' command entries overlap, so the word that appears
 * shows which class answered first. Tests clear the trace, send a command or key, and compare the
 * text. TestView's static members steer its key handling and outlive any one view.
 */
#include "TestClasses.h"

#include <algorithm>

#include "CommandIds.h"
#include "core/VirtualKeys.h"
#include "qt/KeyState.h"

// Built on the first call, so it is ready however early a caller runs; the reference lets tests
// clear the same string that handlers append to.
std::string& Trace() {
  static std::string trace;
  return trace;
}

const ClassDefinition<TestDoc> TestDoc::definition{
    .name = "TestDoc",
    .create = DynamicCreation<TestDoc>,
    .entries = {HandleCommand<&TestDoc::OnAll>(kHandledByAll),
                HandleCommand<&TestDoc::OnFromDoc>(kHandledFromDoc)},
};

// The document lists kHandledFromDoc too, so a trace of "doc " for it shows that the document was
// asked before the frame.
const ClassDefinition<TestFrame> TestFrame::definition{
    .name = "TestFrame",
    .create = DynamicCreation<TestFrame>,
    .entries = {HandleCommand<&TestFrame::OnAll>(kHandledByAll),
                HandleCommand<&TestFrame::OnAll>(kHandledFromDoc),
                HandleCommand<&TestFrame::OnAll>(kHandledFromFrame)},
};

// Noted before the base class runs, so "frame-pre " precedes whatever an accelerator's command
// does.
BOOL TestFrame::PreTranslateMessage(MSG* pMsg) {
  Trace() += "frame-pre ";
  return CFrameWnd::PreTranslateMessage(pMsg);
}

const ClassDefinition<TestView> TestView::definition{
    .name = "TestView",
    .create = DynamicCreation<TestView>,
    .entries = {HandleCommand<&TestView::OnAll>(kHandledByAll),
                HandleKeyDown<&TestView::OnKeyDown>(),
                HandleMessage<&TestView::OnDestroyFromInside>(kDestroyFromInside)},
};

int TestView::initialUpdates = 0;
UINT TestView::consumedKey = 0;
UINT TestView::boxKey = 0;

BOOL TestView::PreTranslateMessage(MSG* pMsg) {
  Trace() += "view-pre ";
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == boxKey) {
    // The box runs an event loop in which this view may be destroyed, so nothing after it may
    // touch a non-static member.
    MessageBox("box");
    // What the key's handling reads of its modifiers once the box is gone.
    Trace() += (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? "box-gone(shift) " : "box-gone ";
    return FALSE;
  }
  // With consumedKey 'Q', a Q ends here and the trace stays "view-pre ".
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

void TestView::OnDestroyFromInside() {
  // Fetched before DestroyWindow, while the view can still be asked; afterwards `this` serves only
  // as an address to compare.
  CDocument* document = GetDocument();
  DestroyWindow();
  const bool listed = document != nullptr && std::ranges::count(document->Views(), this) != 0;
  Trace() += listed ? "still listed " : "left its document ";
}

const ClassDefinition<TestApp> TestApp::definition{
    .name = "TestApp",
    .entries = {HandleCommand<&TestApp::OnAll>(kHandledByAll),
                HandleCommand<&TestApp::OnAll>(kHandledFromDoc),
                HandleCommand<&TestApp::OnAll>(kHandledFromFrame),
                HandleCommand<&TestApp::OnAll>(kHandledByAppOnly),
                HandleCommand<&CWinApp::OnFileNew>(ID_FILE_NEW),
                HandleCommand<&CWinApp::OnFileOpen>(ID_FILE_OPEN)},
};

TestApp theTestApp;

/*
 * Hosts a browser control in a view and turns the program's calls and commands into requests and
 * page actions on it. OnCreate puts the control into the layout that CreateWidget made, and
 * Navigate2 and the command handlers work on that control, so they need a successful OnCreate
 * first. Keys are offered to the parent frame before the control.
 */
#include "HtmlView.h"

#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <string_view>

#include "BrowserControl.h"
#include "CommandIds.h"
#include "ControlContainer.h"
#include "FrameWnd.h"
#include "HeaderLines.h"
#include "PageCloseRoute.h"
#include "WinApp.h"
#include "core/TimingMarks.h"

namespace {

QByteArray Bytes(std::string_view text) {
  return {text.data(), static_cast<qsizetype>(text.size())};
}

}  // namespace

// Without .create, CRuntimeClass::CreateObject returns null for this class.
const ClassDefinition<CHtmlView> CHtmlView::definition{
    .name = "CHtmlView",
    .entries = {HandleCommand<&CHtmlView::OnEditCut>(ID_EDIT_CUT),
                HandleCommand<&CHtmlView::OnEditCopy>(ID_EDIT_COPY),
                HandleCommand<&CHtmlView::OnEditPaste>(ID_EDIT_PASTE),
                HandleCommand<&CHtmlView::OnFilePrint>(ID_FILE_PRINT)},
};

QWidget* CHtmlView::CreateWidget(QWidget* parent) {
  auto* container = new QWidget(parent);
  auto* layout = new QVBoxLayout(container);
  layout->setContentsMargins(0, 0, 0, 0);
  return container;
}

// The control can only be hosted once the program has enabled hosting; its
// window.close(), on any page of its history, comes back to this view, the
// window that holds it, as a posted WM_CLOSE. It prints on the
// application's printer, the one that print setup chooses.
int CHtmlView::OnCreate(CREATESTRUCT& cs) {
  // Leaving here keeps m_browser null, a state that PreTranslateMessage allows for.
  if (CView::OnCreate(cs) == -1 || !AfxIsControlContainerEnabled()) {
    return -1;
  }
  m_browser = new BrowserControl(GetWidget(), []() -> QPrinter& { return AfxGetApp()->Printer(); });
  // The pointer is not kept: the route makes the page its QObject parent, which deletes it.
  new PageCloseRoute(m_browser->page());
  QObject::connect(m_browser, &QWebEngineView::loadStarted, [] { TimingMark("load-started"); });
  QObject::connect(m_browser, &QWebEngineView::loadFinished, [] { TimingMark("load-finished"); });
  GetWidget()->layout()->addWidget(m_browser);
  return 0;
}

BOOL CHtmlView::PreTranslateMessage(MSG* pMsg) {
  CFrameWnd* frame = GetParentFrame();
  // The qualified name bypasses virtual dispatch, so an override in a class derived from CFrameWnd
  // does not run here.
  if (frame != nullptr && frame->CFrameWnd::PreTranslateMessage(pMsg) != FALSE) {
    return TRUE;
  }
  return m_browser != nullptr && m_browser->TranslateAccelerator(*pMsg) ? TRUE : FALSE;
}

void CHtmlView::Navigate2(const char* url, DWORD /*flags*/, const char* /*targetFrameName*/,
                          const char* headers, const void* postData, DWORD postDataLength) {
  // The URL is taken as already encoded: %2F stays %2F instead of being escaped again.
  QWebEngineHttpRequest request(QUrl::fromEncoded(QByteArray(url)));
  if (headers != nullptr) {
    for (const HeaderLine& line : ParseHeaderLines(headers)) {
      request.setHeader(Bytes(line.name), Bytes(line.value));
    }
  }
  if (postData != nullptr && postDataLength > 0) {
    request.setMethod(QWebEngineHttpRequest::Post);
    // The explicit length lets the body hold zero bytes, and QByteArray copies it, so the request
    // does not depend on the caller's buffer.
    request.setPostData(QByteArray(static_cast<const char*>(postData), postDataLength));
  }
  m_browser->Navigate(request);
}

void CHtmlView::OnEditCut() { m_browser->triggerPageAction(QWebEnginePage::Cut); }
void CHtmlView::OnEditCopy() { m_browser->triggerPageAction(QWebEnginePage::Copy); }
void CHtmlView::OnEditPaste() { m_browser->triggerPageAction(QWebEnginePage::Paste); }
void CHtmlView::OnFilePrint() { m_browser->PrintPage(); }

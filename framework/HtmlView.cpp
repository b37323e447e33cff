#include "HtmlView.h"

#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <string_view>

#include "BrowserControl.h"
#include "CommandIds.h"
#include "ControlContainer.h"
#include "FrameWnd.h"
#include "core/TimingMarks.h"

namespace {

// Sets each "Name: value" line of `headers` on the request, as given.
void SetHeaderLines(QWebEngineHttpRequest& request, std::string_view headers) {
  while (!headers.empty()) {
    const std::size_t end = headers.find("\r\n");
    const std::string_view line = headers.substr(0, end);
    headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 2);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      continue;
    }
    std::string_view value = line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') {
      value.remove_prefix(1);
    }
    const auto bytes = [](std::string_view text) {
      return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    };
    request.setHeader(bytes(line.substr(0, colon)), bytes(value));
  }
}

}  // namespace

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
// window.close() comes back to this view, the window that holds it, as a
// posted WM_CLOSE.
int CHtmlView::OnCreate(CREATESTRUCT& cs) {
  if (CView::OnCreate(cs) == -1 || !AfxIsControlContainerEnabled()) {
    return -1;
  }
  m_browser = new BrowserControl(GetWidget());
  QObject::connect(m_browser, &QWebEngineView::loadFinished, [] { TimingMark("load-finished"); });
  GetWidget()->layout()->addWidget(m_browser);
  return 0;
}

BOOL CHtmlView::PreTranslateMessage(MSG* pMsg) {
  CFrameWnd* frame = GetParentFrame();
  if (frame != nullptr && frame->CFrameWnd::PreTranslateMessage(pMsg) != FALSE) {
    return TRUE;
  }
  return m_browser != nullptr && m_browser->TranslateAccelerator(*pMsg) ? TRUE : FALSE;
}

void CHtmlView::Navigate2(const char* url, DWORD /*flags*/, const char* /*targetFrameName*/,
                          const char* headers, const void* postData, DWORD postDataLength) {
  QWebEngineHttpRequest request(QUrl::fromEncoded(QByteArray(url)));
  if (headers != nullptr) {
    SetHeaderLines(request, headers);
  }
  if (postData != nullptr && postDataLength > 0) {
    request.setMethod(QWebEngineHttpRequest::Post);
    request.setPostData(QByteArray(static_cast<const char*>(postData), postDataLength));
  }
  m_browser->Navigate(request);
  TimingMark("request");
}

void CHtmlView::OnEditCut() { m_browser->triggerPageAction(QWebEnginePage::Cut); }
void CHtmlView::OnEditCopy() { m_browser->triggerPageAction(QWebEnginePage::Copy); }
void CHtmlView::OnEditPaste() { m_browser->triggerPageAction(QWebEnginePage::Paste); }
void CHtmlView::OnFilePrint() { m_browser->PrintPage(); }

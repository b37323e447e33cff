#include "BrowserControl.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWebEngineCertificateError>
#include <algorithm>
#include <array>

#include "BrowserPage.h"
#include "BrowserProfile.h"
#include "CommandIds.h"
#include "LoadWatchdog.h"
#include "ResourceText.h"
#include "WinApp.h"
#include "core/MessageCore.h"
#include "core/Messages.h"
#include "core/VirtualKeys.h"
#include "qt/PlatformApplication.h"

namespace {

struct BrowserKey {
  UINT message;  // WM_KEYDOWN, or WM_SYSKEYDOWN with Alt held
  UINT virtualKey;
  bool needsControl;
  bool anyModifiers;  // F5 reloads with whatever is held
  void (BrowserControl::*action)();
};

const std::array<BrowserKey, 6> kBrowserKeys = {{
    {WM_KEYDOWN, VK_F5, false, true, &BrowserControl::reload},
    {WM_SYSKEYDOWN, VK_F5, false, true, &BrowserControl::reload},
    {WM_KEYDOWN, 'R', true, false, &BrowserControl::reload},
    {WM_SYSKEYDOWN, VK_LEFT, false, false, &BrowserControl::back},
    {WM_SYSKEYDOWN, VK_RIGHT, false, false, &BrowserControl::forward},
    {WM_KEYDOWN, 'P', true, false, &BrowserControl::PrintPage},
}};

bool IsHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

bool Matches(const BrowserKey& key, const MSG& msg) {
  if (key.message != msg.message || key.virtualKey != msg.wParam) {
    return false;
  }
  return key.anyModifiers || IsHeld(VK_CONTROL) == key.needsControl;
}

}  // namespace

BrowserControl::BrowserControl(QWidget* parent)
    : QWebEngineView(parent),
      m_page(new BrowserPage(&BrowserProfile(), this, [this] { RequestAgain(); })) {
  setPage(m_page);
  new LoadWatchdog(m_page, [this](LoadWatchdog::Failure failure) {
    ShowNotice(failure == LoadWatchdog::Failure::kNoAnswer ? AFX_IDS_BROWSER_NO_ANSWER
                                                           : AFX_IDS_BROWSER_BROKEN_OFF);
  });
  connect(page(), &QWebEnginePage::windowCloseRequested, this, &BrowserControl::OnCloseRequested);
  connect(page(), &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int /*exitCode*/) {
            OnRenderProcessTerminated(status);
          });
  // A certificate that does not check out refuses the page: nothing offers
  // to go on regardless.
  connect(page(), &QWebEnginePage::certificateError, this,
          [](QWebEngineCertificateError error) { error.rejectCertificate(); });
  connect(this, &QWebEngineView::printRequested, this, &BrowserControl::PrintPage);
}

bool BrowserControl::TranslateAccelerator(const MSG& msg) {
  const auto* key = std::find_if(kBrowserKeys.begin(), kBrowserKeys.end(),
                                 [&msg](const BrowserKey& entry) { return Matches(entry, msg); });
  if (key == kBrowserKeys.end()) {
    return false;
  }
  (this->*key->action)();
  return true;
}

void BrowserControl::PrintPage() {
  QPrinter& printer = AfxGetApp()->Printer();
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) {
    print(&printer);
  }
}

QWebEngineView* BrowserControl::createWindow(QWebEnginePage::WebWindowType /*type*/) {
  // A pop-up is a window of the program's own, with a browser of its own;
  // it goes with the control that opened it.
  auto* popup = new BrowserControl(this);
  popup->setWindowFlag(Qt::Window);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->resize(size());
  connect(popup->page(), &QWebEnginePage::geometryChangeRequested, popup,
          [popup](const QRect& geometry) { popup->setGeometry(geometry); });
  popup->show();
  return popup;
}

// The holder's handle is looked up now: Qt may have given the window a new
// native window since the control was made.
void BrowserControl::OnCloseRequested() {
  const HWND holder = HandleOfWindowHolding(this);
  if (holder != 0) {
    PostMessageA(holder, WM_CLOSE, 0, 0);
  } else {
    window()->close();
  }
}

void BrowserControl::OnRenderProcessTerminated(
    QWebEnginePage::RenderProcessTerminationStatus status) {
  if (status == QWebEnginePage::NormalTerminationStatus) {
    return;
  }
  ShowNotice(AFX_IDS_BROWSER_PROCESS_GONE);
}

void BrowserControl::Navigate(const QWebEngineHttpRequest& request) {
  m_lastRequest = request;
  m_page->WithdrawOffer();
  load(request);
}

// A pop-up's control was never asked for a page: it has nothing to offer.
void BrowserControl::ShowNotice(UINT textId) {
  m_page->ShowNotice(AfxLoadText(textId), m_lastRequest.has_value());
}

void BrowserControl::RequestAgain() {
  if (m_lastRequest) {
    load(*m_lastRequest);
  }
}

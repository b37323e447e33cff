#include "BrowserControl.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineHistory>
#include <algorithm>
#include <array>
#include <utility>

#include "BrowserContextMenu.h"
#include "BrowserDropGuard.h"
#include "BrowserPage.h"
#include "BrowserPrinting.h"
#include "BrowserProfile.h"
#include "BrowsersFinishingPrints.h"
#include "CommandIds.h"
#include "DeadEnds.h"
#include "LoadWatchdog.h"
#include "PopupTitle.h"
#include "ResourceText.h"
#include "core/MessageCore.h"
#include "core/Messages.h"
#include "core/TimingMarks.h"
#include "core/VirtualKeys.h"
#include "qt/KeyState.h"
#include "qt/TopLevelGeometry.h"
#include "qt/WindowHolding.h"

namespace {

// A key, or a press of the mouse's back or forward button, that the control
// acts on.
struct BrowserInput {
  UINT message;  // WM_KEYDOWN, WM_SYSKEYDOWN with Alt held, or WM_XBUTTONDOWN
  UINT code;     // the virtual-key code, or the mouse's XBUTTON1 / XBUTTON2
  bool needsControl;
  bool anyModifiers;  // F5 and the browser keys and buttons act with whatever is held
  void (BrowserControl::*action)();
};

const std::array<BrowserInput, 14> kBrowserInputs = {{
    {WM_KEYDOWN, VK_F5, false, true, &BrowserControl::reload},
    {WM_SYSKEYDOWN, VK_F5, false, true, &BrowserControl::reload},
    {WM_KEYDOWN, 'R', true, false, &BrowserControl::reload},
    {WM_KEYDOWN, VK_BROWSER_REFRESH, false, true, &BrowserControl::reload},
    {WM_SYSKEYDOWN, VK_BROWSER_REFRESH, false, true, &BrowserControl::reload},
    {WM_SYSKEYDOWN, VK_LEFT, false, false, &BrowserControl::back},
    {WM_KEYDOWN, VK_BROWSER_BACK, false, true, &BrowserControl::back},
    {WM_SYSKEYDOWN, VK_BROWSER_BACK, false, true, &BrowserControl::back},
    {WM_XBUTTONDOWN, XBUTTON1, false, true, &BrowserControl::back},
    {WM_SYSKEYDOWN, VK_RIGHT, false, false, &BrowserControl::forward},
    {WM_KEYDOWN, VK_BROWSER_FORWARD, false, true, &BrowserControl::forward},
    {WM_SYSKEYDOWN, VK_BROWSER_FORWARD, false, true, &BrowserControl::forward},
    {WM_XBUTTONDOWN, XBUTTON2, false, true, &BrowserControl::forward},
    {WM_KEYDOWN, 'P', true, false, &BrowserControl::PrintPage},
}};

bool IsHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

bool Matches(const BrowserInput& input, const MSG& msg) {
  if (input.message != msg.message || input.code != InputCodeOf(msg.message, msg.wParam)) {
    return false;
  }
  return input.anyModifiers || IsHeld(VK_CONTROL) == input.needsControl;
}

}  // namespace

BrowserControl::BrowserControl(QWidget* parent, PrinterSource printer)
    : QWebEngineView(parent),
      m_printer(printer),
      m_printing(new BrowserPrinting(this, std::move(printer))),
      m_page(new BrowserPage(&BrowserProfile(), this, [this] { RequestAgain(); })) {
  setPage(m_page);
  m_loadSoon.setSingleShot(true);
  m_loadSoon.setInterval(0);
  connect(&m_loadSoon, &QTimer::timeout, this, &BrowserControl::LoadLastRequest);
  new BrowserDropGuard(this);
  m_watchdog = new LoadWatchdog(m_page, [this](LoadWatchdog::Failure failure) {
    ShowNotice(failure == LoadWatchdog::Failure::kNoAnswer ? AFX_IDS_BROWSER_NO_ANSWER
                                                           : AFX_IDS_BROWSER_BROKEN_OFF);
  });
  // Only the main view has a request to ask for again; a pop-up keeps the
  // engine's page.
  WatchForDeadEnds(m_page, [this](DeadEnd deadEnd) {
    if (m_lastRequest) {
      m_page->ShowNoticeOnErrorPage(AfxLoadText(NoticeTextOf(deadEnd)), history()->canGoForward());
    }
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
  const auto* input =
      std::find_if(kBrowserInputs.begin(), kBrowserInputs.end(),
                   [&msg](const BrowserInput& entry) { return Matches(entry, msg); });
  if (input == kBrowserInputs.end()) {
    return false;
  }
  (this->*input->action)();
  return true;
}

void BrowserControl::PrintPage() { m_printing->Print(); }

QWebEngineView* BrowserControl::createWindow(QWebEnginePage::WebWindowType /*type*/) {
  if (IsFinishingPrint(this)) {
    return nullptr;
  }
  // A pop-up is a window of the program's own, with a browser of its own
  // filling it; it goes when it closes or with the main window's control,
  // never with the pop-up that opened it, which may close before it has
  // done its work. The window is a plain one around the browser, as the
  // main window is, so that a screen reader announces it as a window.
  QWidget* owner = HandleOfWindowHolding(this) == 0 ? window()->parentWidget() : this;
  auto* window = new QWidget(owner, Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  auto* popup = new BrowserControl(window, m_printer);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(popup);
  // Whoever titles the pop-up titles its browser; the window shows it.
  connect(popup, &QWidget::windowTitleChanged, window, &QWidget::setWindowTitle);
  window->resize(size());
  KeepPopupTitled(popup);
  // A page places its window by the frame's corner and sizes its content,
  // as in a browser; the whole frame stays on the work area.
  connect(popup->page(), &QWebEnginePage::geometryChangeRequested, window,
          [window](const QRect& geometry) {
            TopLevelOuterGeometry asked;
            asked.position = geometry.topLeft();
            asked.clientSize = geometry.size();
            asked.sizing = TopLevelSizing::Resizable;
            SetTopLevelOuterGeometry(*window, asked);
          });
  window->show();
  return popup;
}

// The engine asks for the menu with what it knows of the place; a request
// from elsewhere, without that, gets none.
void BrowserControl::contextMenuEvent(QContextMenuEvent* event) {
  if (const QWebEngineContextMenuRequest* request = lastContextMenuRequest()) {
    CreateBrowserContextMenu(*page(), *request, this)->popup(event->globalPos());
  }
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

// The engine's first load keeps this thread busy for some milliseconds.
// Asked for before the window is first shown, as at start-up, it waits for
// the loop's next pass, which comes right after the map: the window manager
// frames the window meanwhile, instead of the program waiting for the X
// server once the load is done. A request asked for while one waits only
// takes its place, so that the last one asked for is the one shown.
void BrowserControl::Navigate(const QWebEngineHttpRequest& request) {
  m_lastRequest = request;
  if (m_loadSoon.isActive()) {
    return;
  }
  if (window()->isVisible()) {
    LoadLastRequest();
    return;
  }
  m_loadSoon.start();
}

void BrowserControl::LoadLastRequest() {
  m_page->WithdrawOffer();
  m_watchdog->WatchLoad();
  load(*m_lastRequest);
  TimingMark("request");
}

// A pop-up's control was never asked for a page: it has nothing to offer.
void BrowserControl::ShowNotice(UINT textId) {
  m_page->ShowNotice(AfxLoadText(textId), m_lastRequest.has_value());
}

void BrowserControl::RequestAgain() {
  if (m_lastRequest) {
    m_watchdog->WatchLoad();
    load(*m_lastRequest);
  }
}

#include "QuorvelView.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "KeyboardState.h"
#include "LaunchRequest.h"
#include "NavigationRequest.h"
#include "ParentNotification.h"
#include "core/Messages.h"
#include "core/VirtualKeys.h"
#include "core/WindowConstants.h"

namespace {

constexpr const char* kRefreshRefusedText = "현재 창에서는 새로고침을 하실수 없습니다..";
constexpr const char* kBackRefusedText = "현재 창에서는 뒤로가기 기능을 이용 하실수 없습니다...";

// Every way the browser control would refresh the page or go back: F5 and
// Alt+Left whatever else is held, Ctrl+R, the keyboard's Refresh, Reload
// and Back keys, and the mouse's back button.
struct Refusal {
  UINT message;
  UINT code;  // the virtual-key code, or the mouse's XBUTTON1
  bool needsControl;
  const char* text;
};

const std::array<Refusal, 9> kRefusals = {{
    {WM_KEYDOWN, VK_F5, false, kRefreshRefusedText},
    {WM_SYSKEYDOWN, VK_F5, false, kRefreshRefusedText},
    {WM_KEYDOWN, 'R', true, kRefreshRefusedText},
    {WM_KEYDOWN, VK_BROWSER_REFRESH, false, kRefreshRefusedText},
    {WM_SYSKEYDOWN, VK_BROWSER_REFRESH, false, kRefreshRefusedText},
    {WM_SYSKEYDOWN, VK_LEFT, false, kBackRefusedText},
    {WM_KEYDOWN, VK_BROWSER_BACK, false, kBackRefusedText},
    {WM_SYSKEYDOWN, VK_BROWSER_BACK, false, kBackRefusedText},
    {WM_XBUTTONDOWN, XBUTTON1, false, kBackRefusedText},
}};

// Set while a refusal's box is open. A refused key that comes meanwhile (a
// flood of them posted by another program) gets no box of its own: boxes
// would stack, and a close or the exit command behind them would wait for
// each one to be answered.
bool g_refusalBoxOpen = false;

bool Refuses(const Refusal& refusal, const MSG& msg) {
  return refusal.message == msg.message && refusal.code == InputCodeOf(msg.message, msg.wParam) &&
         (!refusal.needsControl || (GetKeyState(VK_CONTROL) & 0x8000) != 0);
}

}  // namespace

const ClassDefinition<CQuorvelView> CQuorvelView::definition{
    .name = "CQuorvelView",
    .create = DynamicCreation<CQuorvelView>,
    .entries = {HandleKeyDown<&CQuorvelView::OnKeyDown>(),
                HandleMessage<&CQuorvelView::OnClose>(WM_CLOSE)},
};

// The program's own window creation for the view, which keeps the HTML view's unchanged.
BOOL CQuorvelView::PreCreateWindow(CREATESTRUCT& cs) { return CHtmlView::PreCreateWindow(cs); }

void CQuorvelView::OnInitialUpdate() {
  CHtmlView::OnInitialUpdate();
  const std::string body = g_strPostData;
  const NavigationRequest request = MakeBillingGuideRequest(body);
  if (request.postData.empty()) {
    Navigate2(request.url.c_str(), 0, nullptr, nullptr, nullptr, 0);
    return;
  }
  Navigate2(request.url.c_str(), 0, nullptr, request.headers.c_str(), request.postData.data(),
            static_cast<DWORD>(request.postData.size()));
}

// The refused keys and buttons get their message and are never offered to
// the browser's own handling; they still go on to the frame and to their
// window.
BOOL CQuorvelView::PreTranslateMessage(MSG* pMsg) {
  const auto* refusal =
      std::find_if(kRefusals.begin(), kRefusals.end(),
                   [pMsg](const Refusal& entry) { return Refuses(entry, *pMsg); });
  if (refusal != kRefusals.end()) {
    if (!std::exchange(g_refusalBoxOpen, true)) {
      MessageBox(refusal->text, nullptr, MB_OK);
      g_refusalBoxOpen = false;
    }
    return FALSE;
  }
  if (pMsg->message == WM_CLOSE) {
    EndOnCloseRequest();
  }
  return CHtmlView::PreTranslateMessage(pMsg);
}

// A close request sent to the view never passes pre-translation; it ends the
// program as a posted one does, and the view still goes as before.
void CQuorvelView::OnClose() {
  EndOnCloseRequest();
  Default();
}

// A posted close request reaches pre-translation and then the message map:
// the launcher is told only the first time, and a second quit changes
// nothing.
void CQuorvelView::EndOnCloseRequest() {
  NotifyParentWindow(NOTIFY_VIEW_CLOSE);
  PostMessage(WM_QUIT, 0, 0);
}

// The program's own key handler, which leaves every key to the system's default handling.
void CQuorvelView::OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }

#include "QuorvelView.h"

#include <string>

#include "LaunchRequest.h"
#include "NavigationRequest.h"
#include "ParentNotification.h"
#include "core/VirtualKeys.h"
#include "qt/MessageBox.h"

namespace {

constexpr const char* kRefreshRefusedText = "현재 창에서는 새로고침을 하실수 없습니다..";
constexpr const char* kBackRefusedText = "현재 창에서는 뒤로가기 기능을 이용 하실수 없습니다...";

}  // namespace

const CRuntimeClass CQuorvelView::runtimeClass =
    DynamicRuntimeClass<CQuorvelView, CHtmlView>("CQuorvelView");
const MessageMapEntry CQuorvelView::messageEntries[] = {
    HandleKeyDown<&CQuorvelView::OnKeyDown>(),
};
const MessageMap CQuorvelView::messageMap = {&CHtmlView::messageMap, messageEntries};

const CRuntimeClass* CQuorvelView::GetRuntimeClass() const { return &runtimeClass; }
const MessageMap* CQuorvelView::GetMessageMap() const { return &messageMap; }

BOOL CQuorvelView::PreCreateWindow(CREATESTRUCT& cs) { return CHtmlView::PreCreateWindow(cs); }

void CQuorvelView::OnInitialUpdate() {
  CHtmlView::OnInitialUpdate();
  const std::string body = g_strPostData;
  const NavigationRequest request = MakeBillingGuideRequest(body);
  if (request.postData.empty()) {
    Navigate2(request.url.c_str(), request.flags, nullptr, nullptr, nullptr, 0);
    return;
  }
  Navigate2(request.url.c_str(), request.flags, nullptr, request.headers.c_str(),
            request.postData.data(), static_cast<DWORD>(request.postData.size()));
}

// The refused keys get their message and are never offered to the browser's
// own handling; they still go on to the frame and to their window.
BOOL CQuorvelView::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F5) {
    MessageBox(kRefreshRefusedText, nullptr, MB_OK);
    return FALSE;
  }
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_LEFT) {
    MessageBox(kBackRefusedText, nullptr, MB_OK);
    return FALSE;
  }
  if (pMsg->message == WM_CLOSE) {
    NotifyParentWindow(NOTIFY_VIEW_CLOSE);
    PostMessage(WM_QUIT, 0, 0);
  }
  return CHtmlView::PreTranslateMessage(pMsg);
}

void CQuorvelView::OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }

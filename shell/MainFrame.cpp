#include "MainFrame.h"

#include "CommandIds.h"
#include "ParentNotification.h"

namespace {

constexpr const char* kMainFrameTitle = "인증서 발급비용 납부 ";

// Neither scroll bars nor a sizing border, no maximise box, and the title
// never shows the document's name.
constexpr DWORD kMainFrameStyleMask = 0xFFCA7FFF;

}  // namespace

const ClassDefinition<CMainFrame> CMainFrame::definition{
    .name = "CMainFrame",
    .create = DynamicCreation<CMainFrame>,
    .entries = {HandleCommand<&CMainFrame::OnAppExit>(ID_APP_EXIT),
                HandleMessage<&CMainFrame::OnClose>(WM_CLOSE)},
};

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (CFrameWnd::PreCreateWindow(cs) == FALSE) {
    return FALSE;
  }
  cs.x = 10;
  cs.y = 10;
  cs.cx = 527;
  cs.cy = 685;
  cs.hMenu = nullptr;
  cs.lpszName = kMainFrameTitle;
  cs.style &= kMainFrameStyleMask;
  return TRUE;
}

// The launcher learns of the exit before the program goes; the windows and
// the document stay until the process ends, so no close is reported.
void CMainFrame::OnAppExit() {
  NotifyParentWindow(NOTIFY_APP_EXIT);
  PostMessage(WM_QUIT, 0, 0);
}

void CMainFrame::OnClose() {
  NotifyParentWindow(NOTIFY_FRAME_CLOSE);
  CFrameWnd::OnClose();
}

#include "Wnd.h"

#include <QWidget>
#include <unordered_map>
#include <vector>

#include "ResourceLookup.h"
#include "WinApp.h"
#include "core/VirtualKeys.h"
#include "qt/MessageBox.h"
#include "qt/Windows.h"

namespace {

std::unordered_map<HWND, CWnd*>& PermanentWindows() {
  static std::unordered_map<HWND, CWnd*> windows;
  return windows;
}

}  // namespace

const ClassDefinition<CWnd> CWnd::definition{.name = "CWnd"};

CWnd::~CWnd() {
  delete m_handleWatch.data();
  AttachHandle(0);
  delete m_widget.data();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  const auto found = PermanentWindows().find(hwnd);
  return found == PermanentWindows().end() ? nullptr : found->second;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& /*cs*/) { return TRUE; }

BOOL CWnd::CreateEx(CREATESTRUCT& cs, CWnd* parent) {
  if (PreCreateWindow(cs) == FALSE) {
    PostNcDestroy();
    return FALSE;
  }
  m_parent = parent;
  m_widget = CreateWidget(parent != nullptr ? parent->GetWidget() : nullptr);
  ApplyStyle(cs);
  AttachHandle(CreateNativeWindow(*m_widget));
  m_handleWatch = WatchNativeWindow(*m_widget, [this](HWND hwnd) { OnNativeWindowChange(hwnd); });
  if (OnCreate(cs) == -1) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

void CWnd::AttachHandle(HWND hwnd) {
  if (m_hWnd != 0) {
    UnregisterWindow(m_hWnd);
    PermanentWindows().erase(m_hWnd);
  }
  m_hWnd = hwnd;
  if (m_hWnd != 0) {
    RegisterWindow(m_hWnd, *this);
    PermanentWindows()[m_hWnd] = this;
  }
}

// A child window whose native window the platform took away without the
// framework (another client's request) closes as on a close request, posted
// to it under the handle that still names it in this process: the browser
// view's close ends the program with its one notification. When Qt
// recreates the top-level window, it takes a child's native window away and
// gives it a new one within the same call: the close then waits under a
// handle that names no window any more, and goes nowhere.
void CWnd::OnNativeWindowChange(HWND hwnd) {
  if (hwnd == 0 && m_parent != nullptr) {
    PostMessage(WM_CLOSE);
    return;
  }
  AttachHandle(hwnd);
}

QWidget* CWnd::CreateWidget(QWidget* parent) { return new QWidget(parent); }

void CWnd::ApplyStyle(const CREATESTRUCT& cs) {
  if (cs.cx != CW_USEDEFAULT && cs.cy != CW_USEDEFAULT) {
    m_widget->resize(cs.cx, cs.cy);
  }
  if (cs.x != CW_USEDEFAULT && cs.y != CW_USEDEFAULT) {
    m_widget->move(cs.x, cs.y);
  }
}

int CWnd::OnCreate(CREATESTRUCT& /*cs*/) { return 0; }

BOOL CWnd::PreTranslateMessage(MSG* /*pMsg*/) { return FALSE; }

// A window may run a nested event loop in its turn (a message box): a close
// that arrives meanwhile can destroy it and the windows above it. The
// message then has no window left to go to, and nothing more is offered it.
bool CWnd::WalkPreTranslateTree(HWND stop, MSG* pMsg) {
  for (CWnd* wnd = FromHandlePermanent(pMsg->hwnd); wnd != nullptr; wnd = wnd->GetParent()) {
    const CWndRef held(*wnd);
    if (wnd->PreTranslateMessage(pMsg) != FALSE || held.Get() == nullptr) {
      return true;
    }
    if (wnd->m_hWnd == stop) {
      break;
    }
  }
  return false;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const MSG previous = m_currentMsg;
  m_currentMsg = MSG{m_hWnd, message, wParam, lParam};
  ++m_dispatchDepth;
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (OnCommand(wParam, lParam) == FALSE) {
      result = DefWindowProc(message, wParam, lParam);
    }
  } else if (!HandleFromOwnMap(message, 0, wParam, lParam)) {
    result = DefWindowProc(message, wParam, lParam);
  }
  m_currentMsg = previous;
  // A window destroyed by one of its own messages (a close) gets its last
  // call only once nothing of it is running any more: it may delete itself.
  if (--m_dispatchDepth == 0 && m_destroyed) {
    PostNcDestroy();
  }
  return result;
}

LRESULT CWnd::Default() {
  return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/) { return OnCmdMsg(LOWORD(wParam)); }

// The platform's own handling of a message nobody handled: a close request
// destroys the window, and Alt+F4 asks the top-level window to close.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_CLOSE) {
    DestroyWindow();
  } else if (message == WM_SYSKEYDOWN && wParam == VK_F4) {
    CWnd* topLevel = this;
    while (topLevel->GetParent() != nullptr) {
      topLevel = topLevel->GetParent();
    }
    topLevel->PostMessage(WM_CLOSE);
  }
  return 0;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == 0) {
    return FALSE;
  }
  DestroyChildren();
  OnDestroy();
  delete m_handleWatch.data();
  AttachHandle(0);
  if (m_widget != nullptr) {
    m_widget->hide();
    // Qt may still be inside an event of this widget (a close request).
    m_widget->deleteLater();
    m_widget = nullptr;
  }
  m_destroyed = true;
  m_alive.reset();
  if (m_dispatchDepth == 0) {
    PostNcDestroy();
  }
  return TRUE;
}

void CWnd::DestroyChildren() {
  std::vector<CWnd*> children;
  for (const auto& [hwnd, wnd] : PermanentWindows()) {
    if (wnd->GetParent() == this) {
      children.push_back(wnd);
    }
  }
  for (CWnd* child : children) {
    child->DestroyWindow();
  }
}

void CWnd::OnDestroy() {
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::ShowWindow(int showCommand) { return ::ShowWindow(m_hWnd, showCommand); }

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(m_hWnd, message, wParam, lParam);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
  const std::string appName = AfxGetAppName();
  return MessageBoxA(m_hWnd, text, caption != nullptr ? caption : appName.c_str(), type);
}

#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "CmdTarget.h"
#include "CreateStruct.h"
#include "core/MessageCore.h"

// A window of the framework: a Qt widget with a native X11 window of its own,
// whose id is the window's handle, and whose messages go through the
// window's message map. Messages without an entry get the platform's
// default handling.
class CWnd : public FrameworkClass<CWnd, CCmdTarget>, public WindowProcedure {
 public:
  static const ClassDefinition<CWnd> definition;

  CWnd() = default;
  ~CWnd() override;

  HWND m_hWnd = 0;
  HWND GetSafeHwnd() const { return m_hWnd; }
  QWidget* GetWidget() const { return m_widget; }
  CWnd* GetParent() const { return m_parent; }

  // The framework window with this handle, or nullptr.
  static CWnd* FromHandlePermanent(HWND hwnd);

  // Creates the window: PreCreateWindow may change `cs` first; zero from it
  // or from OnCreate fails the creation, and the window then gets its
  // PostNcDestroy as a destroyed one does.
  BOOL CreateEx(CREATESTRUCT& cs, CWnd* parent);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

  // Offered each message before it is dispatched; nonzero consumes it.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  // Offers the message to the windows from its target up to `stop`, the
  // innermost first; true when one of them consumed it.
  static bool WalkPreTranslateTree(HWND stop, MSG* pMsg);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT Default();

  BOOL DestroyWindow();
  BOOL ShowWindow(int showCommand);
  void UpdateWindow();
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // A message box owned by this window; without a caption it shows the
  // application's name.
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

 protected:
  // The widget behind the window; a plain widget unless a class needs more.
  virtual QWidget* CreateWidget(QWidget* parent);
  // Maps the window's style onto its widget.
  virtual void ApplyStyle(const CREATESTRUCT& cs);
  // -1 fails the creation.
  virtual int OnCreate(CREATESTRUCT& cs);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnDestroy();
  // The last call a window gets, once it is destroyed and none of its
  // messages is being handled; frames and views delete themselves here.
  virtual void PostNcDestroy();

 private:
  // The window's handle changes when Qt recreates its native window.
  void AttachHandle(HWND hwnd);
  void OnNativeWindowChange(HWND hwnd);
  void DestroyChildren();

  friend class CWndRef;

  QPointer<QWidget> m_widget;
  QPointer<QObject> m_handleWatch;
  CWnd* m_parent = nullptr;
  MSG m_currentMsg{};
  int m_dispatchDepth = 0;
  bool m_destroyed = false;
  // Lives as long as the window is neither destroyed nor deleted.
  std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

// A window held across a call that may run a nested event loop (a message
// box, a dialog): a close that arrives meanwhile may destroy the window, or
// delete it, and the reference then gives nullptr.
class CWndRef {
 public:
  explicit CWndRef(CWnd& wnd) : m_wnd(&wnd), m_alive(wnd.m_alive) {}
  CWnd* Get() const { return m_alive.expired() ? nullptr : m_wnd; }

 private:
  CWnd* m_wnd;
  std::weak_ptr<const bool> m_alive;
};

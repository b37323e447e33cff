#pragma once

#include <QWebEngineView>

#include "core/WindowTypes.h"

class QWebEngineProfile;

// The browser control inside an HTML view (and inside each pop-up it opens):
// the engine's view with the behaviour that users of a payment page expect.
// Pop-ups open in windows of their own; JavaScript dialogs, printing and
// downloads ask the user; a bad certificate refuses the page; a renderer
// that dies leaves a message instead of a blank page.
class BrowserControl : public QWebEngineView {
 public:
  // `closeTarget` gets WM_CLOSE, posted, when the page asks to close its
  // window; 0 closes the control's own top-level window instead.
  BrowserControl(QWidget* parent, HWND closeTarget);

  // What the control does with a key of its own accord: reload, back,
  // forward and print. True when the key was one of these.
  bool TranslateAccelerator(const MSG& msg);

  // Asks for a printer and prints the page.
  void PrintPage();

  // The one profile of the process: off the record, nothing kept on disk.
  static QWebEngineProfile& Profile();

 protected:
  QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

 private:
  void OnCloseRequested();
  void OnRenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status);

  HWND m_closeTarget;
};

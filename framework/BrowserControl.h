#pragma once

#include <QWebEngineView>

#include "core/WindowTypes.h"

// The browser control inside an HTML view (and inside each pop-up it opens):
// the engine's view with the behaviour that users of a payment page expect.
// Pop-ups open in windows of their own; JavaScript dialogs, printing and
// downloads ask the user; a bad certificate refuses the page; a renderer
// that dies leaves a message instead of a blank page.
class BrowserControl : public QWebEngineView {
 public:
  // When the page asks to close its window, the framework window that holds
  // the control gets WM_CLOSE, posted; a control of its own window (a
  // pop-up) closes that window.
  explicit BrowserControl(QWidget* parent);

  // What the control does with a key of its own accord: reload, back,
  // forward and print. True when the key was one of these.
  bool TranslateAccelerator(const MSG& msg);

  // Asks for a printer and prints the page.
  void PrintPage();

 protected:
  QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

 private:
  void OnCloseRequested();
  void OnRenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status);
};

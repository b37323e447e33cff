#pragma once

#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEngineView>
#include <functional>
#include <optional>

#include "core/WindowTypes.h"

class BrowserPage;
class BrowserPrinting;
class LoadWatchdog;
class QPrinter;

// The browser control inside an HTML view (and inside each pop-up it opens):
// the engine's view with the behaviour that users of a payment page expect.
// Pop-ups open in windows of their own; JavaScript dialogs, printing and
// downloads ask the user; a bad certificate refuses the page. Its context
// menu offers editing only, and nothing dropped on it with an address in it
// is taken. A renderer
// that dies, or a page that does not come within LoadWatchdog's limit,
// leaves a message instead of a blank page, with a link that asks once for
// the control's last request again; so does a dead end of the engine's own
// pages (see DeadEnds.h).
class BrowserControl : public QWebEngineView {
 public:
  // The printer that printing uses, asked for only when the user prints; it
  // belongs to whoever holds the control, and is shared with its pop-ups.
  using PrinterSource = std::function<QPrinter&()>;

  // When the page asks to close its window, the framework window that holds
  // the control gets WM_CLOSE, posted; a control of its own window (a
  // pop-up) closes that window.
  BrowserControl(QWidget* parent, PrinterSource printer);

  // What the control does with a key, or with the mouse's back or forward
  // button, of its own accord: reload, back, forward and print. True when
  // the message was one of these.
  bool TranslateAccelerator(const MSG& msg);

  // Asks for a printer and prints the page.
  void PrintPage();

  // Loads the request and keeps it, to be asked for again, exactly, when
  // the user says so after the page could not be shown. While the window
  // is not shown (at start-up, before its first showing), the load waits
  // for the event loop.
  void Navigate(const QWebEngineHttpRequest& request);

 protected:
  QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void OnCloseRequested();
  void OnRenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status);
  void ShowNotice(UINT textId);
  void RequestAgain();
  void LoadLastRequest();

  PrinterSource m_printer;
  // Made before the page, so that it goes before the page does: a print
  // that the page ends unfinished then reports to no one.
  BrowserPrinting* m_printing;
  BrowserPage* m_page;
  LoadWatchdog* m_watchdog;
  std::optional<QWebEngineHttpRequest> m_lastRequest;
  QTimer m_loadSoon;  // a load waiting for the event loop
};

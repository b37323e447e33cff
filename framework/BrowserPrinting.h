#pragma once

#include <QObject>
#include <functional>

class QPrinter;
class QString;
class QWebEngineView;

// Prints a browser view's page on the printer the user chooses in the print
// dialog. A PDF file ("파일로 인쇄(PDF)") is made by the engine itself, so
// that its text stays text and can be searched and copied; a printer gets the
// page at its own resolution. Printing runs beside the window, which stays
// usable; a failure the engine reports is told to the user. A window closed
// meanwhile keeps its browser, hidden, until the page is printed.
class BrowserPrinting : public QObject {
 public:
  // `printer` is asked for only when the user prints; it outlives the view.
  BrowserPrinting(QWebEngineView* view, std::function<QPrinter&()> printer);

  // Asks for a printer and starts printing on it. While the dialog is open
  // or a page is being printed, another request to print is let go: the
  // engine prints one at a time.
  void Print();

 private:
  void PrintToFile(const QString& path, const QPrinter& printer);
  void OnFinished(bool success);

  QWebEngineView* m_view;
  std::function<QPrinter&()> m_printer;
  bool m_printing = false;
};

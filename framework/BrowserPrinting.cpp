#include "BrowserPrinting.h"

#include <QByteArray>
#include <QFile>
#include <QKeySequence>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QWebEngineView>
#include <utility>

#include "BrowsersFinishingPrints.h"
#include "CommandIds.h"
#include "MessageBoxes.h"
#include "qt/ModalDialog.h"

namespace {

// The print dialog's file output: the printer is Qt's PDF writer, which would
// only receive pictures of the page, so the engine makes the PDF instead.
bool PrintsToPdfFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// Written here from the PDF the engine hands back, so that a file that
// cannot be written is told as a PDF that could not be made is.
bool WriteFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size() &&
         file.flush();
}

}  // namespace

BrowserPrinting::BrowserPrinting(QWebEngineView* view, std::function<QPrinter&()> printer)
    : QObject(view), m_view(view), m_printer(std::move(printer)) {
  connect(view, &QWebEngineView::printFinished, this, &BrowserPrinting::OnFinished);
  // A pop-up has no frame whose keys would print it, so the view's own
  // Ctrl+P does; in the main window the frame's key handling takes Ctrl+P
  // before it reaches the view.
  new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), view, this, &BrowserPrinting::Print,
                Qt::WidgetWithChildrenShortcut);
}

// A close while the dialog is open takes the view, and this with it.
void BrowserPrinting::Print() {
  if (m_printing) {
    return;
  }
  m_printing = true;
  const QPointer<BrowserPrinting> self(this);
  QPrinter& printer = m_printer();
  ModalDialog<QPrintDialog> dialog(&printer, m_view);
  if (dialog.Exec() != QDialog::Accepted) {
    if (!self.isNull()) {
      m_printing = false;
    }
    return;
  }
  // On a printer as into a file, the page is printed even when its window
  // goes meanwhile: the browser is kept until then (BrowsersFinishingPrints.h).
  HoldUntilPrinted(m_view);
  if (PrintsToPdfFile(printer)) {
    PrintToFile(printer.outputFileName(), printer);
  } else {
    m_view->print(&printer);
  }
}

// The engine hands the PDF back once it is made, or nothing when it could
// not make it.
void BrowserPrinting::PrintToFile(const QString& path, const QPrinter& printer) {
  const QPointer<BrowserPrinting> self(this);
  m_view->printToPdf(
      [self, path](const QByteArray& pdf) {
        const bool written = !pdf.isEmpty() && WriteFile(path, pdf);
        if (!self.isNull()) {
          self->OnFinished(written);
        }
      },
      printer.pageLayout(), printer.pageRanges());
}

// A browser whose window has gone has no one to tell.
void BrowserPrinting::OnFinished(bool success) {
  m_printing = false;
  if (!LetGoOncePrinted(m_view) && !success) {
    AfxMessageBox(AFX_IDS_BROWSER_PRINT_FAILED);
  }
}

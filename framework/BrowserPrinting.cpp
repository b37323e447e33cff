#include "BrowserPrinting.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWebEngineView>
#include <utility>

#include "CommandIds.h"
#include "MessageBoxes.h"
#include "qt/ModalDialog.h"

namespace {

// The print dialog's file output: the printer is Qt's PDF writer, which would
// only receive pictures of the page, so the engine writes the file instead.
bool PrintsToPdfFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

}  // namespace

BrowserPrinting::BrowserPrinting(QWebEngineView* view, std::function<QPrinter&()> printer)
    : QObject(view), m_view(view), m_printer(std::move(printer)) {
  connect(view, &QWebEngineView::pdfPrintingFinished, this,
          [this](const QString& /*filePath*/, bool success) { OnFinished(success); });
  connect(view, &QWebEngineView::printFinished, this, &BrowserPrinting::OnFinished);
}

void BrowserPrinting::Print() {
  if (m_printing) {
    return;
  }
  QPrinter& printer = m_printer();
  ModalDialog<QPrintDialog> dialog(&printer, m_view);
  if (dialog.Exec() != QDialog::Accepted) {
    return;
  }
  m_printing = true;
  if (PrintsToPdfFile(printer)) {
    m_view->printToPdf(printer.outputFileName(), printer.pageLayout(), printer.pageRanges());
  } else {
    m_view->print(&printer);
  }
}

void BrowserPrinting::OnFinished(bool success) {
  m_printing = false;
  if (!success) {
    AfxMessageBox(AFX_IDS_BROWSER_PRINT_FAILED);
  }
}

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

#include "CommandIds.h"
#include "MessageBoxes.h"
#include "qt/ModalDialog.h"

namespace {

// The print dialog's file output: the printer is Qt's PDF writer, which would
// only receive pictures of the page, so the engine makes the PDF instead.
bool PrintsToPdfFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// Written here rather than by the engine, whose own writing of the file
// reports back to the page even after the page has gone with its window.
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
  if (PrintsToPdfFile(printer)) {
    PrintToFile(printer.outputFileName(), printer);
  } else {
    m_view->print(&printer);
  }
}

// The engine hands the PDF back once it is made, or nothing when it could
// not make it; a page that goes first hands back nothing to this, gone too.
void BrowserPrinting::PrintToFile(const QString& path, const QPrinter& printer) {
  const QPointer<BrowserPrinting> self(this);
  m_view->printToPdf(
      [self, path](const QByteArray& pdf) {
        if (!self.isNull()) {
          self->OnFinished(!pdf.isEmpty() && WriteFile(path, pdf));
        }
      },
      printer.pageLayout(), printer.pageRanges());
}

void BrowserPrinting::OnFinished(bool success) {
  m_printing = false;
  if (!success) {
    AfxMessageBox(AFX_IDS_BROWSER_PRINT_FAILED);
  }
}

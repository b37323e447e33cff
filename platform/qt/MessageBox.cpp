/*
 * Blocks the caller in a nested event loop until the box is closed or destroyed with its owner.
 */
#include "MessageBox.h"

#include <QMessageBox>

#include "ModalDialog.h"
#include "Windows.h"

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT /*type: only MB_OK*/) {
  ModalDialog<QMessageBox> box(
      QMessageBox::NoIcon, QString::fromUtf8(caption != nullptr ? caption : ""),
      QString::fromUtf8(text != nullptr ? text : ""), QMessageBox::Ok, WidgetOf(owner));
  // Otherwise Qt may render text that looks like HTML.
  box->setTextFormat(Qt::PlainText);
  box.Exec();
  return IDOK;
}

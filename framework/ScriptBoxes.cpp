#include "ScriptBoxes.h"

#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>

#include "CommandIds.h"
#include "ResourceText.h"
#include "qt/ModalDialog.h"

namespace {

QString Title() { return AfxLoadText(AFX_IDS_BROWSER_SCRIPT_BOX_TITLE); }

int ShowMessage(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                QMessageBox::StandardButtons buttons) {
  ModalDialog<QMessageBox> box(icon, Title(), text, buttons, owner);
  box->setTextFormat(Qt::PlainText);
  return box.Exec();
}

}  // namespace

void ShowScriptAlert(QWidget* owner, const QString& text) {
  ShowMessage(owner, QMessageBox::Information, text, QMessageBox::Ok);
}

bool AskScriptConfirm(QWidget* owner, const QString& text) {
  return ShowMessage(owner, QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

bool AskScriptPrompt(QWidget* owner, const QString& text, const QString& proposed,
                     QString* answer) {
  ModalDialog<QInputDialog> dialog(owner);
  dialog->setWindowTitle(Title());
  dialog->setLabelText(text);
  dialog->setTextValue(proposed);
  // A fixed-size box, as large as its contents need: the dialog lays itself
  // out when its size is first asked for, and its layout would otherwise let
  // it widen.
  dialog->setFixedSize(dialog->sizeHint());
  dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
  if (dialog.Exec() != QDialog::Accepted) {
    return false;
  }
  *answer = dialog->textValue();
  return true;
}

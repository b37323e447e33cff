#include "FileDialog.h"

#include <QFileDialog>

#include "CommandIds.h"
#include "ResourceText.h"
#include "Wnd.h"
#include "qt/ModalDialog.h"

std::optional<std::string> AfxPromptOpenFileName(CWnd* owner) {
  ModalDialog<QFileDialog> dialog(owner != nullptr ? owner->GetWidget() : nullptr,
                                  AfxLoadText(AFX_IDS_OPENFILE));
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  // The filter shows the framework's all-files text; its "*.*" would skip
  // files without a dot here, so the pattern that matches is "*", and the
  // dialog shows only the text.
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  dialog->setNameFilter(AfxLoadText(AFX_IDS_ALLFILTER) + " (*)");
  if (dialog.Exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return QFile::encodeName(dialog->selectedFiles().front()).toStdString();
}

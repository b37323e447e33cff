#pragma once

#include <QDialog>
#include <QPointer>
#include <utility>

// A dialog that runs its own event loop over an owner widget. A close that
// arrives while it is open may take the owner away, and the dialog with it,
// so the dialog lives on the heap, not on the caller's stack, and is
// touched only while it is still there: Exec() gives QDialog::Accepted only
// from a dialog that is, and so from an owner that is.
template <class Dialog>
class ModalDialog {
 public:
  template <class... Args>
  explicit ModalDialog(Args&&... args) : m_dialog(new Dialog(std::forward<Args>(args)...)) {}
  ~ModalDialog() { delete m_dialog.data(); }
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;
  ModalDialog(ModalDialog&&) = delete;
  ModalDialog& operator=(ModalDialog&&) = delete;

  // Before Exec(), or after it has given QDialog::Accepted.
  Dialog* operator->() const { return m_dialog.data(); }
  int Exec() { return m_dialog->exec(); }

 private:
  QPointer<Dialog> m_dialog;
};

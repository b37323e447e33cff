#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TestClasses.h"
#include "core/MessageCore.h"

// Answers the modal dialogs that come up as a user would: message boxes are
// read and closed, the open dialog chooses `fileToChoose`.
class ModalDriver {
 public:
  ModalDriver() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
    m_timer.start(10);
  }

  std::vector<std::string> messages;
  QString fileToChoose;
  std::string openDialogTitle;
  // Done once, while the first message box is open, before it is answered.
  std::function<void()> whileBoxIsOpen;
  // Message boxes are left open, for a test of what ends them without the user.
  bool leaveBoxesOpen = false;

 private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && leaveBoxesOpen) {
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (whileBoxIsOpen) {
        std::exchange(whileBoxIsOpen, {})();
      }
      messages.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
      box->accept();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      openDialogTitle = dialog->windowTitle().toStdString();
      dialog->selectFile(fileToChoose);
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it
    }
  }
  QTimer m_timer;
};

// Each test starts with a new document in a fresh main frame, and ends with
// everything closed and the queue empty.
class FrameworkTest : public testing::Test {
 protected:
  void SetUp() override {
    Trace().clear();
    TestView::initialUpdates = 0;
    TestView::consumedKey = 0;
    TestView::boxKey = 0;
    theTestApp.OnFileNew();
    ASSERT_NE(MainFrame(), nullptr);
  }

  void TearDown() override {
    theTestApp.CloseAllDocuments(FALSE);
    DrainQueue();
  }

  static void DrainQueue() {
    QApplication::processEvents();
    MSG msg;
    while (TakePostedMessage(msg)) {
    }
  }

  static TestFrame* MainFrame() { return dynamic_cast<TestFrame*>(theTestApp.m_pMainWnd); }
  static TestView* View() { return dynamic_cast<TestView*>(MainFrame()->GetActiveView()); }
  static CDocument* Document() { return MainFrame()->GetActiveDocument(); }

  ModalDriver modals;
};

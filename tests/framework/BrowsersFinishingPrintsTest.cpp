/*
 * Checks what becomes of a browser widget held by HoldUntilPrinted when its window closes, its PDF
 * comes back or the program ends, in differing orders. A QPointer shows the outcome, since it
 * turns null once the widget is deleted.
 */
#include "BrowsersFinishingPrints.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>

namespace {

using std::chrono::milliseconds;

// A browser two levels inside a window, as the view's control is inside its
// view inside the frame.
struct HeldBrowser {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // Qt parents own both raw pointers, so resetting the window deletes the browser too unless it
  // was detached first.
  QWidget* container = new QWidget(window.get());
  QPointer<QWidget> browser = new QWidget(container);

  HeldBrowser() { HoldUntilPrinted(browser); }

  void CloseWindow() { window.reset(); }
};

// Sends pending deleteLater() events by hand, so a test can look at the browser before and after
// its deletion.
void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(BrowsersFinishingPrintsTest, AWindowGoingKeepsTheBrowserUntilItsPdfIsBack) {
  HeldBrowser held;
  held.CloseWindow();
  ASSERT_FALSE(held.browser.isNull());
  EXPECT_EQ(held.browser->parent(), nullptr);
  EXPECT_FALSE(held.browser->isVisible());
  EXPECT_TRUE(IsFinishingPrint(held.browser));

  EXPECT_TRUE(LetGoOncePrinted(held.browser));
  EXPECT_FALSE(held.browser.isNull()) << "deleted while the engine is still inside its page";
  RunDeferredDeletes();
  EXPECT_TRUE(held.browser.isNull());
}

TEST(BrowsersFinishingPrintsTest, APdfBackWhileTheWindowStaysLeavesTheBrowserInIt) {
  HeldBrowser held;
  EXPECT_FALSE(LetGoOncePrinted(held.browser));
  EXPECT_FALSE(IsFinishingPrint(held.browser));
  EXPECT_EQ(held.browser->parentWidget(), held.container);
  // The hold ended above, so the browser now goes with its window at once.
  held.CloseWindow();
  EXPECT_TRUE(held.browser.isNull());
}

TEST(BrowsersFinishingPrintsTest, TheProgramsEndWaitsForAPdfStillBeingMade) {
  HeldBrowser held;
  held.CloseWindow();
  bool printed = false;
  QTimer pdfBack;
  pdfBack.setSingleShot(true);
  QObject::connect(&pdfBack, &QTimer::timeout,
                   [&held, &printed] { printed = LetGoOncePrinted(held.browser); });
  // The timer can fire only if AfxFinishPrinting handles events while it waits; 60 seconds is just
  // the upper limit.
  pdfBack.start(milliseconds(20));
  AfxFinishPrinting(milliseconds(60'000));
  EXPECT_TRUE(printed);
  RunDeferredDeletes();
  EXPECT_TRUE(held.browser.isNull());
}

TEST(BrowsersFinishingPrintsTest, TheProgramsEndLetsABrowserGoWhenPatienceRunsOut) {
  HeldBrowser held;
  held.CloseWindow();
  AfxFinishPrinting(milliseconds(1));
  // No deferred deletes are run first: the browser must be gone when AfxFinishPrinting returns.
  EXPECT_TRUE(held.browser.isNull());
}

TEST(BrowsersFinishingPrintsTest, ABrowserDeletedWhileKeptIsForgotten) {
  HeldBrowser held;
  held.CloseWindow();
  // Deleting the browser nulls the QPointer, so its address is saved for the lookup afterwards.
  const QWidget* gone = held.browser.data();
  delete held.browser.data();
  EXPECT_FALSE(IsFinishingPrint(gone));
  EXPECT_FALSE(LetGoOncePrinted(held.browser));
  AfxFinishPrinting(milliseconds(60'000));
}

}  // namespace

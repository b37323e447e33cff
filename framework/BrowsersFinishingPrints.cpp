#include "BrowsersFinishingPrints.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

struct Hold {
  // To each window that holds the browser: a window about to go has not
  // yet deleted its children.
  std::vector<QMetaObject::Connection> toHolders;
  // To the browser itself, which may yet go some other way.
  QMetaObject::Connection toBrowser;
  bool kept = false;
};

std::map<const QWidget*, Hold>& Holds() {
  static std::map<const QWidget*, Hold> holds;
  return holds;
}

// The program's end waiting for the last PDF, if it is.
QEventLoop* g_ending = nullptr;

bool AnyKept() {
  return std::ranges::any_of(Holds(), [](const auto& entry) { return entry.second.kept; });
}

void ReleaseHolders(Hold& hold) {
  for (const auto& connection : hold.toHolders) {
    QObject::disconnect(connection);
  }
  hold.toHolders.clear();
}

void Release(Hold& hold) {
  ReleaseHolders(hold);
  QObject::disconnect(hold.toBrowser);
}

void Keep(QWidget* browser) {
  Hold& hold = Holds()[browser];
  ReleaseHolders(hold);
  browser->setParent(nullptr);
  hold.kept = true;
}

}  // namespace

void HoldUntilPrinted(QWidget* browser) {
  Hold& hold = Holds()[browser];
  for (QWidget* holder = browser->parentWidget(); holder != nullptr;
       holder = holder->parentWidget()) {
    hold.toHolders.push_back(
        QObject::connect(holder, &QObject::destroyed, browser, [browser] { Keep(browser); }));
  }
  hold.toBrowser =
      QObject::connect(browser, &QObject::destroyed, [browser] { Holds().erase(browser); });
}

bool LetGoOncePrinted(QWidget* browser) {
  const auto found = Holds().find(browser);
  if (found == Holds().end()) {
    return false;
  }
  Release(found->second);
  const bool kept = found->second.kept;
  Holds().erase(found);
  if (kept) {
    // Not deleted here: the engine is still inside its page, handing it the PDF.
    browser->deleteLater();
    if (g_ending != nullptr && !AnyKept()) {
      g_ending->quit();
    }
  }
  return kept;
}

bool IsFinishingPrint(const QWidget* browser) {
  const auto found = Holds().find(browser);
  return found != Holds().end() && found->second.kept;
}

// A browser still printing when patience runs out goes with its print
// unfinished.
void AfxFinishPrinting(std::chrono::milliseconds patience) {
  if (AnyKept()) {
    QEventLoop ending;
    QTimer patienceOut;
    patienceOut.setSingleShot(true);
    QObject::connect(&patienceOut, &QTimer::timeout, &ending, &QEventLoop::quit);
    patienceOut.start(patience);
    g_ending = &ending;
    ending.exec(QEventLoop::ExcludeUserInputEvents);
    g_ending = nullptr;
  }
  for (auto& [browser, hold] : std::exchange(Holds(), {})) {
    Release(hold);
    if (hold.kept) {
      delete browser;
    }
  }
}

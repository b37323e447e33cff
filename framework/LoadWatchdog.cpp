#include "LoadWatchdog.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QVariant>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <cstdlib>
#include <utility>

namespace {

// True when the document shows the user anything: text, or an element that
// draws or takes input. Run in the application's own world, where nothing
// the page defines can change the answer.
constexpr const char* kShowsSomething = R"((function () {
  var body = document.body;
  if (body === null) {
    var root = document.documentElement;
    return root !== null && !(root instanceof HTMLElement) && root.childElementCount > 0;
  }
  return /\S/.test(body.innerText) || body.querySelector(
      'img, svg, canvas, video, iframe, object, embed, input, button, select, textarea') !== null;
})())";

Q_LOGGING_CATEGORY(lcLoad, "quorvel.load")

// The engine's code for a load cut short (its network error list).
constexpr int kAborted = -3;

}  // namespace

std::chrono::seconds LoadWatchdog::LimitFrom(const char* value) {
  if (value == nullptr) {
    return kLimit;
  }
  bool isNumber = false;
  const int seconds = QByteArray(value).toInt(&isNumber);
  return isNumber && seconds > 0 ? std::chrono::seconds(seconds) : kLimit;
}

LoadWatchdog::LoadWatchdog(QWebEnginePage* page, std::function<void(Failure)> failed)
    : QObject(page), m_page(page), m_failed(std::move(failed)) {
  m_timer.setSingleShot(true);
  m_timer.setInterval(LimitFrom(std::getenv(kLimitVariable)));
  connect(&m_timer, &QTimer::timeout, this, &LoadWatchdog::OnLimitReached);
  connect(page, &QWebEnginePage::loadStarted, this, &LoadWatchdog::WatchLoad);
  connect(page, &QWebEnginePage::loadingChanged, this, &LoadWatchdog::OnLoadingChanged);
}

void LoadWatchdog::WatchLoad() {
  ++m_load;
  m_watching = true;
  m_committedBefore = m_page->history()->currentItem().lastVisited();
  m_timer.start();
}

void LoadWatchdog::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (!m_watching || info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
    return;
  }
  const bool cutShort =
      info.status() == QWebEngineLoadingInfo::LoadStoppedStatus || info.errorCode() == kAborted;
  if (cutShort) {
    return;
  }
  m_watching = false;
  m_timer.stop();
  // The engine may drop what had come in of an answer that broke off
  // before it was shown; a failure that left something, or the engine's
  // own error page, stays.
  if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && !info.isErrorPage()) {
    GiveUpIfBlank(Failure::kBrokenOff);
  }
}

// The engine stamps a history entry each time a document commits to it,
// also when a request made again replaces the entry it was made from.
bool LoadWatchdog::DocumentArrived() const {
  return m_page->history()->currentItem().lastVisited() != m_committedBefore;
}

void LoadWatchdog::OnLimitReached() {
  if (DocumentArrived()) {
    GiveUpIfBlank(Failure::kNoAnswer);
  } else {
    GiveUp(Failure::kNoAnswer);
  }
}

void LoadWatchdog::GiveUpIfBlank(Failure failure) {
  const unsigned load = m_load;
  m_page->runJavaScript(QString::fromLatin1(kShowsSomething), QWebEngineScript::ApplicationWorld,
                        [this, load, failure](const QVariant& showsSomething) {
                          OnAnswer(load, failure, showsSomething);
                        });
}

void LoadWatchdog::OnAnswer(unsigned load, Failure failure, const QVariant& showsSomething) {
  // A page being torn down answers with nothing, and nothing of it may be
  // touched then.
  if (!showsSomething.isValid() || load != m_load) {
    return;
  }
  if (showsSomething.toBool()) {
    qCInfo(lcLoad) << "the page shows something and stays";
  } else {
    GiveUp(failure);
  }
}

void LoadWatchdog::GiveUp(Failure failure) {
  ++m_load;  // any other answer on its way concerns the load given up
  m_watching = false;
  m_timer.stop();
  m_page->triggerAction(QWebEnginePage::Stop);
  m_failed(failure);
}

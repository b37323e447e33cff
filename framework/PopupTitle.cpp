#include "PopupTitle.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Qt gives a window with an empty title the program's name: a blank shows
// nothing instead, before a page has come.
constexpr QChar kNothingToShow = QLatin1Char(' ');

// The engine stands in for a missing title with the page's address, in one
// of its spellings (without the scheme, say): that is no title.
bool IsAddressOf(const QString& title, const QUrl& url) {
  const QUrl asAddress = QUrl::fromUserInput(title);
  return asAddress.isValid() && asAddress.host() == url.host() && asAddress.path() == url.path();
}

}  // namespace

QString PopupTitleOf(const QString& pageTitle, const QUrl& pageUrl) {
  QString host = pageUrl.host();
  QString title = pageTitle.simplified();
  if (title.isEmpty() || IsAddressOf(title, pageUrl)) {
    return host.isEmpty() ? QString(kNothingToShow) : host;
  }
  if (host.isEmpty()) {
    return title;
  }
  return title + QStringLiteral(" - ") + host;
}

void KeepPopupTitled(QWebEngineView* popup) {
  QWebEnginePage* page = popup->page();
  const auto retitle = [popup, page] {
    popup->setWindowTitle(PopupTitleOf(page->title(), page->url()));
  };
  QObject::connect(page, &QWebEnginePage::titleChanged, popup, retitle);
  QObject::connect(page, &QWebEnginePage::urlChanged, popup, retitle);
  retitle();
}

#include "PopupTitle.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The engine stands in for a missing title with the page's address, in one
// of its spellings: that is no title.
bool IsAddressOf(const QString& title, const QUrl& url) {
  return title == url.toString() || title == url.toDisplayString() ||
         title == url.toString(QUrl::RemoveScheme).mid(2) ||
         title == url.toDisplayString(QUrl::RemoveScheme).mid(2);
}

}  // namespace

QString PopupTitleOf(const QString& pageTitle, const QUrl& pageUrl) {
  QString host = pageUrl.host();
  QString title = pageTitle.simplified();
  if (title.isEmpty() || IsAddressOf(pageTitle, pageUrl)) {
    return host;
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

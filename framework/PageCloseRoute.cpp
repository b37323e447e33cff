#include "PageCloseRoute.h"

#include <QUuid>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// The host can never resolve (RFC 6761): even an engine that let the
// request through would send nothing anywhere.
constexpr const char* kCloseBase = "https://page-close.invalid/";

// What the page's window.close() becomes. The functions it calls are taken
// before any script of the page runs, so that the page cannot change what
// they do; the location and its assign() are the window's own and cannot
// be replaced by a page. %1 is the address.
constexpr const char* kCloseScript = R"((function () {
  'use strict';
  const location = window.location;
  const assign = location.assign;
  const apply = Reflect.apply;
  const target = '%1';
  window.close = function close() { apply(assign, location, [target]); };
})();)";

QUrl FreshCloseUrl() {
  return {QString::fromLatin1(kCloseBase) + QUuid::createUuid().toString(QUuid::Id128)};
}

QWebEngineScript CloseScript(const QUrl& closeUrl) {
  QWebEngineScript script;
  script.setName(QStringLiteral("page-close-route"));
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(
      QString::fromLatin1(kCloseScript).arg(closeUrl.toString(QUrl::FullyEncoded)));
  return script;
}

}  // namespace

PageCloseRoute::PageCloseRoute(QWebEnginePage* page) : QObject(page), m_closeUrl(FreshCloseUrl()) {
  page->scripts().insert(CloseScript(m_closeUrl));
  connect(page, &QWebEnginePage::navigationRequested, this,
          [this, page](QWebEngineNavigationRequest& request) {
            if (request.url() != m_closeUrl) {
              return;
            }
            request.reject();
            if (request.isMainFrame()) {
              emit page->windowCloseRequested();
            }
          });
}

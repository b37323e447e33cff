#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

#include "core/WindowTypes.h"

// The browser control's page: the engine's page that can show a notice of
// the framework's own in place of a page that cannot be shown, with a link
// that asks for the page again and, on the engine's error page, one that
// goes forward. Its script's boxes are the framework's own (ScriptBoxes.h).
//
// Each link points at an address made afresh, at random, for each notice; a
// click on one is taken only once, only as a click in the main frame, and
// never reaches the network. No web page can know the addresses, so none can
// make the page be requested again.
class BrowserPage : public QWebEnginePage {
 public:
  BrowserPage(QWebEngineProfile* profile, QObject* parent, std::function<void()> requestAgain);

  // Shows text (plain, escaped here); with offerRequestAgain, below it a
  // link with the framework's text that calls requestAgain when clicked.
  void ShowNotice(const QString& text, bool offerRequestAgain);

  // Shows text in place of the engine's error page shown, in its document,
  // so that the history stays as it is: below it the link that asks for
  // the page again and, with offerForward, one that goes forward.
  void ShowNoticeOnErrorPage(const QString& text, bool offerForward);

  // Takes the link of the notice shown, if any, out of use.
  void WithdrawOffer();

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                        QString* result) override;

 private:
  QString OfferLink(QUrl& url, UINT textId);
  QWidget* Browser() const;
  // Kept only to finish a print, its window gone: its boxes are answered as
  // if dismissed, and it goes nowhere.
  bool FinishingPrint() const;

  std::function<void()> m_requestAgain;
  // Empty while not offered.
  QUrl m_requestAgainUrl;
  QUrl m_forwardUrl;
};

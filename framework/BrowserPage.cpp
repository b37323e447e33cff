#include "BrowserPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QWebEngineScript>
#include <QWidget>
#include <array>
#include <utility>

#include "BrowsersFinishingPrints.h"
#include "CommandIds.h"
#include "ResourceText.h"
#include "ScriptBoxes.h"

namespace {

// The host can never resolve (RFC 6761), so even an engine that ignored the
// page's refusal would send nothing anywhere.
constexpr const char* kOfferBase = "https://notice.invalid/";

// Puts the notice's markup in place of the document shown, once the
// engine's page has finished making itself: its own scripts run as it
// loads and would write over a notice put in earlier.
constexpr const char* kReplaceDocument = R"((function (markup) {
  function replace() {
    document.documentElement.lang = 'ko';
    document.documentElement.innerHTML = markup;
  }
  if (document.readyState === 'complete') {
    replace();
  } else {
    addEventListener('load', replace);
  }
}))";

// 128 random bits in hexadecimal, from the system's generator.
QString RandomToken() {
  std::array<quint32, 4> words{};
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  QString token;
  for (const quint32 word : words) {
    token += QString::number(word, 16).rightJustified(8, QLatin1Char('0'));
  }
  return token;
}

QString Paragraph(const QString& text) { return "<p>" + text.toHtmlEscaped() + "</p>"; }

// The markup as a JavaScript expression: a JSON string is one.
QString ScriptLiteral(const QString& markup) {
  const QByteArray array = QJsonDocument(QJsonArray{markup}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array) + "[0]";
}

}  // namespace

BrowserPage::BrowserPage(QWebEngineProfile* profile, QObject* parent,
                         std::function<void()> requestAgain)
    : QWebEnginePage(profile, parent), m_requestAgain(std::move(requestAgain)) {}

QString BrowserPage::OfferLink(QUrl& url, UINT textId) {
  url = QUrl(QString::fromLatin1(kOfferBase) + RandomToken());
  return R"(<p><a href=")" + url.toString(QUrl::FullyEncoded) + R"(">)" +
         AfxLoadText(textId).toHtmlEscaped() + "</a></p>";
}

void BrowserPage::ShowNotice(const QString& text, bool offerRequestAgain) {
  WithdrawOffer();
  QString body = Paragraph(text);
  if (offerRequestAgain) {
    body += OfferLink(m_requestAgainUrl, AFX_IDS_BROWSER_REQUEST_AGAIN);
  }
  setHtml(R"(<!DOCTYPE html><html lang="ko"><meta charset="utf-8"><body>)" + body +
          "</body></html>");
}

void BrowserPage::ShowNoticeOnErrorPage(const QString& text, bool offerForward) {
  WithdrawOffer();
  QString body = Paragraph(text) + OfferLink(m_requestAgainUrl, AFX_IDS_BROWSER_REQUEST_AGAIN);
  if (offerForward) {
    body += OfferLink(m_forwardUrl, AFX_IDS_BROWSER_FORWARD);
  }
  // In the application's own world, where nothing of the page's can reach.
  runJavaScript(QString::fromLatin1(kReplaceDocument) + "(" +
                    ScriptLiteral("<head></head><body>" + body + "</body>") + ")",
                QWebEngineScript::ApplicationWorld);
}

void BrowserPage::WithdrawOffer() {
  m_requestAgainUrl = QUrl();
  m_forwardUrl = QUrl();
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (FinishingPrint()) {
    return false;
  }
  const bool requestAgain = !m_requestAgainUrl.isEmpty() && url == m_requestAgainUrl;
  const bool forward = !m_forwardUrl.isEmpty() && url == m_forwardUrl;
  if (!requestAgain && !forward) {
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  }
  if (type == NavigationTypeLinkClicked && isMainFrame) {
    WithdrawOffer();
    if (requestAgain) {
      m_requestAgain();
    } else {
      triggerAction(Forward);
    }
  }
  return false;
}

// The page belongs to the browser control that shows it.
QWidget* BrowserPage::Browser() const { return qobject_cast<QWidget*>(parent()); }

bool BrowserPage::FinishingPrint() const { return IsFinishingPrint(Browser()); }

void BrowserPage::javaScriptAlert(const QUrl& /*securityOrigin*/, const QString& msg) {
  if (!FinishingPrint()) {
    ShowScriptAlert(Browser(), msg);
  }
}

bool BrowserPage::javaScriptConfirm(const QUrl& /*securityOrigin*/, const QString& msg) {
  return !FinishingPrint() && AskScriptConfirm(Browser(), msg);
}

bool BrowserPage::javaScriptPrompt(const QUrl& /*securityOrigin*/, const QString& msg,
                                   const QString& defaultValue, QString* result) {
  return !FinishingPrint() && AskScriptPrompt(Browser(), msg, defaultValue, result);
}

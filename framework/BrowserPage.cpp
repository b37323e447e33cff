#include "BrowserPage.h"

#include <QRandomGenerator>
#include <QWidget>
#include <array>
#include <utility>

#include "CommandIds.h"
#include "ResourceText.h"
#include "ScriptBoxes.h"

namespace {

// The host can never resolve (RFC 6761), so even an engine that ignored the
// page's refusal would send nothing anywhere.
constexpr const char* kRequestAgainBase = "https://request-again.invalid/";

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

}  // namespace

BrowserPage::BrowserPage(QWebEngineProfile* profile, QObject* parent,
                         std::function<void()> requestAgain)
    : QWebEnginePage(profile, parent), m_requestAgain(std::move(requestAgain)) {}

void BrowserPage::ShowNotice(const QString& text, bool offerRequestAgain) {
  QString body = "<p>" + text.toHtmlEscaped() + "</p>";
  m_requestAgainUrl = QUrl();
  if (offerRequestAgain) {
    m_requestAgainUrl = QUrl(QString::fromLatin1(kRequestAgainBase) + RandomToken());
    body += R"(<p><a href=")" + m_requestAgainUrl.toString(QUrl::FullyEncoded) + R"(">)" +
            AfxLoadText(AFX_IDS_BROWSER_REQUEST_AGAIN).toHtmlEscaped() + "</a></p>";
  }
  setHtml(R"(<!DOCTYPE html><html lang="ko"><meta charset="utf-8"><body>)" + body +
          "</body></html>");
}

void BrowserPage::WithdrawOffer() { m_requestAgainUrl = QUrl(); }

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (m_requestAgainUrl.isEmpty() || url != m_requestAgainUrl) {
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  }
  if (type == NavigationTypeLinkClicked && isMainFrame) {
    WithdrawOffer();
    m_requestAgain();
  }
  return false;
}

// The page belongs to the browser control that shows it.
QWidget* BrowserPage::Browser() const { return qobject_cast<QWidget*>(parent()); }

void BrowserPage::javaScriptAlert(const QUrl& /*securityOrigin*/, const QString& msg) {
  ShowScriptAlert(Browser(), msg);
}

bool BrowserPage::javaScriptConfirm(const QUrl& /*securityOrigin*/, const QString& msg) {
  return AskScriptConfirm(Browser(), msg);
}

bool BrowserPage::javaScriptPrompt(const QUrl& /*securityOrigin*/, const QString& msg,
                                   const QString& defaultValue, QString* result) {
  return AskScriptPrompt(Browser(), msg, defaultValue, result);
}

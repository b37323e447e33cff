#pragma once

#include <QString>
#include <QUrl>

class QWebEngineView;

// What a pop-up's title bar says: its page's title and the host the page
// came from ("카드 결제 - pg.example.co.kr"), so that the user sees which
// site asks; only the host when the page has no title of its own, and a
// blank before any page. Never the path or the query, which may carry what
// the page was given, nor the program's name.
QString PopupTitleOf(const QString& pageTitle, const QUrl& pageUrl);

// Keeps the pop-up's window title so as its page navigates and retitles.
void KeepPopupTitled(QWebEngineView* popup);

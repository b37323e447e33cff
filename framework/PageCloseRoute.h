#pragma once

#include <QObject>
#include <QUrl>

class QWebEnginePage;

// Lets the page shown in a view close that view with window.close() on any
// entry of its history, as on the first: the engine lets a script close
// only a window that a script opened or one with a single entry.
//
// A script in the page's own world takes the page's window.close() and
// asks for an address made afresh, at random, for the page; that request
// never reaches the network and becomes the page's close request, the same
// one the engine gives. Only the page's own scripts (and those of its
// origin, which can script the page anyway) reach the script: a pop-up or a
// frame of another origin calling close() on the page gets the engine's
// own close and its rule, and cannot know the address.
class PageCloseRoute : public QObject {
 public:
  explicit PageCloseRoute(QWebEnginePage* page);

 private:
  QUrl m_closeUrl;
};

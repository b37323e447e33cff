// The engine's floor: the smallest Qt WebEngine Widgets program that opens a
// 527x685 view and loads the payment guide page with the same POST as
// Quorvel, with Qt's defaults. The benchmark compares Quorvel's start-up
// with it, step by step through the same timing marks. Usage:
// quorvel_bench_floor <url> <form body>
#include <unistd.h>

#include <QApplication>
#include <QWebEngineHttpRequest>
#include <QWebEngineView>

#include "core/TimingMarks.h"

int main(int argc, char** argv) {
  TimingMark("main");
  if (argc != 3) {
    return 2;
  }
  // Chromium refuses to start as root with its sandbox; any other user keeps it.
  if (::geteuid() == 0) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  int qtArgc = 1;
  const QApplication app(qtArgc, argv);
  TimingMark("application");
  // The view's default profile starts the browser engine.
  QWebEngineView view;
  TimingMark("engine-started");
  view.resize(527, 685);
  QWebEngineHttpRequest request(QUrl::fromEncoded(argv[1]));
  request.setMethod(QWebEngineHttpRequest::Post);
  request.setHeader("Content-Type", "application/x-www-form-urlencoded");
  request.setPostData(argv[2]);
  QObject::connect(&view, &QWebEngineView::loadStarted, [] { TimingMark("load-started"); });
  view.load(request);
  TimingMark("request");
  view.show();
  TimingMark("window-shown");
  return QApplication::exec();
}

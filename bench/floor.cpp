// The engine's floor: the smallest Qt WebEngine Widgets program that opens a
// 527x685 view and loads the payment guide page with the same POST as
// Quorvel, with Qt's defaults. The benchmark compares Quorvel's start-up
// with it. Usage: quorvel_bench_floor <url> <form body>
#include <unistd.h>

#include <QApplication>
#include <QWebEngineHttpRequest>
#include <QWebEngineView>

int main(int argc, char** argv) {
  if (argc != 3) {
    return 2;
  }
  // Chromium refuses to start as root with its sandbox; any other user keeps it.
  if (::geteuid() == 0) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  int qtArgc = 1;
  const QApplication app(qtArgc, argv);
  QWebEngineView view;
  view.resize(527, 685);
  QWebEngineHttpRequest request(QUrl::fromEncoded(argv[1]));
  request.setMethod(QWebEngineHttpRequest::Post);
  request.setHeader("Content-Type", "application/x-www-form-urlencoded");
  request.setPostData(argv[2]);
  view.load(request);
  view.show();
  return QApplication::exec();
}

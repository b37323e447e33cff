// The browser engine alone, with nothing of Quorvel: one 527x685 view that
// loads one address and reports how the load ended.
//
//   quorvel_engine_probe [--stay] URL [--post BODY]
//
// With --post the request is a POST of BODY's bytes, as given, with the
// header Content-Type: application/x-www-form-urlencoded, as Quorvel sends
// the payment page's form. Prints `load ok` (exit 0) or `load failed`
// (exit 1); a certificate the engine refuses is also named on stderr. With
// --stay the window stays open after a load until the probe is ended, so
// that what the page does once painted can be watched.
// It shows that the engine, under the test display and HOME, trusts what
// it should and nothing else, and it is the floor Quorvel's start-up is
// measured against.

#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QUrl>
#include <QWebEngineCertificateError>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr int kViewWidth = 527;
constexpr int kViewHeight = 685;
constexpr int kLoadFailed = 1;
constexpr int kUsage = 2;

struct Arguments {
  bool stay = false;
  QUrl url;
  std::optional<QByteArray> post_body;
};

QByteArray Bytes(std::string_view arg) { return {arg.data(), static_cast<qsizetype>(arg.size())}; }

std::optional<Arguments> ParseArguments(std::vector<std::string_view> args) {
  Arguments arguments;
  if (!args.empty() && args.front() == "--stay") {
    arguments.stay = true;
    args.erase(args.begin());
  }
  if (args.size() == 3 && args[1] == "--post") {
    arguments.post_body = Bytes(args[2]);
  } else if (args.size() != 1) {
    return std::nullopt;
  }
  arguments.url = QUrl::fromEncoded(Bytes(args[0]), QUrl::StrictMode);
  return arguments;
}

// Chromium refuses to start as root with its sandbox on, and only then is it
// turned off (as in CI); the program's users are never root.
void AllowRunningAsRoot() {
  if (geteuid() != 0) {
    return;
  }
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  flags.append(" --no-sandbox");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

QWebEngineHttpRequest MakeRequest(const Arguments& arguments) {
  QWebEngineHttpRequest request(arguments.url);
  if (arguments.post_body) {
    request.setMethod(QWebEngineHttpRequest::Post);
    request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setPostData(*arguments.post_body);
  }
  return request;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Arguments> arguments =
      ParseArguments(std::vector<std::string_view>(argv + 1, argv + argc));
  if (!arguments) {
    std::cerr << "usage: quorvel_engine_probe [--stay] URL [--post BODY]\n";
    return kUsage;
  }
  AllowRunningAsRoot();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  const QApplication app(argc, argv);

  // Off the record, as Quorvel's own profile: nothing is kept on disk.
  QWebEngineProfile profile;
  QWebEngineView view;
  auto* page = new QWebEnginePage(&profile, &view);
  view.setPage(page);
  QObject::connect(
      page, &QWebEnginePage::certificateError, [](const QWebEngineCertificateError& error) {
        std::cerr << "certificate refused: " << error.description().toStdString() << std::endl;
      });
  const bool stay = arguments->stay;
  QObject::connect(&view, &QWebEngineView::loadFinished, [stay](bool ok) {
    std::cout << (ok ? "load ok" : "load failed") << std::endl;
    if (!stay) {
      QCoreApplication::exit(ok ? EXIT_SUCCESS : kLoadFailed);
    }
  });
  view.resize(kViewWidth, kViewHeight);
  view.show();
  view.load(MakeRequest(*arguments));
  return QApplication::exec();
}

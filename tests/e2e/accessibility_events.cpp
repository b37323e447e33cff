// Listens to a program's accessibility events as a screen reader does, for
// the end-to-end tests: a window that is not among the application's
// children (a context menu) can be found only through them.
//
//   quorvel_accessibility_events ADDRESS EVENT...
//
// Connects to the accessibility bus at ADDRESS, registers with its
// registry as a listener for each EVENT (e.g. object:state-changed:showing),
// so that programs send those events, and prints "listening" once it is
// registered, then one line for each object event that arrives:
//   SENDER PATH KIND DETAIL1
// e.g. ":1.5 /org/a11y/atspi/accessible/2147483700 showing 1". Runs until
// it is ended or the bus goes.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <iostream>

namespace {

constexpr int kUsage = 2;
constexpr int kNoBus = 3;

const char* const kRegistry = "org.a11y.atspi.Registry";
const char* const kRegistryPath = "/org/a11y/atspi/registry";
const char* const kObjectEvents = "org.a11y.atspi.Event.Object";

}  // namespace

class EventPrinter : public QObject {
  Q_OBJECT

 public slots:
  void Print(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2) {
      return;
    }
    std::cout << message.service().toStdString() << ' ' << message.path().toStdString() << ' '
              << arguments[0].toString().toStdString() << ' ' << arguments[1].toInt() << std::endl;
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 3) {
    std::cerr << "usage: quorvel_accessibility_events ADDRESS EVENT...\n";
    return kUsage;
  }
  QDBusConnection bus = QDBusConnection::connectToBus(arguments[1], "accessibility");
  EventPrinter printer;
  if (!bus.isConnected() || !bus.connect(QString(), QString(), kObjectEvents, QString(), &printer,
                                         SLOT(Print(QDBusMessage)))) {
    std::cerr << "no accessibility bus at " << arguments[1].toStdString() << '\n';
    return kNoBus;
  }
  for (const QString& event : arguments.mid(2)) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kRegistry, kRegistryPath, kRegistry, "RegisterEvent");
    call << event << QStringList() << QString();
    const QDBusMessage reply = bus.call(call);
    if (reply.type() == QDBusMessage::ErrorMessage) {
      std::cerr << "the registry refused " << event.toStdString() << ": "
                << reply.errorMessage().toStdString() << '\n';
      return kNoBus;
    }
  }
  std::cout << "listening" << std::endl;
  return QCoreApplication::exec();
}

#include "accessibility_events.moc"

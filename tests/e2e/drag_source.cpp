// A window to drag from, as another program on the desktop is, for the
// end-to-end tests:
//
//   quorvel_drag_source url ADDRESS | file PATH | text TEXT
//
// A press of the mouse in the window starts a drag carrying the address,
// the file (as a file address) or the plain text, offering to copy, move
// or link it. On stdout, a line each, flushed at once:
//   window=ID          the window is shown (its X11 id, decimal)
//   dragging           the drag has begun
//   status accepted=N  the window under the pointer has answered the drag
//                      (XdndStatus): 1 if it would take a drop, 0 if not
//   dropped action=N   the drag has ended, with the Qt::DropAction the
//                      target carried out (0: nothing was dropped)

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int kUsage = 2;
constexpr int kSide = 160;
constexpr uint32_t kAccepted = 1;  // XdndStatus: data.l[1] bit 0

void Say(const std::string& line) { std::cout << line << std::endl; }

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Reports the answers of the drag's targets; Qt takes them as well.
class StatusReporter : public QAbstractNativeEventFilter {
 public:
  explicit StatusReporter(xcb_atom_t status) : m_status(status) {}

  bool nativeEventFilter(const QByteArray& /*type*/, void* message, qintptr* /*result*/) override {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
      const auto* client = static_cast<const xcb_client_message_event_t*>(message);
      if (client->type == m_status) {
        Say("status accepted=" + std::to_string(client->data.data32[1] & kAccepted));
      }
    }
    return false;
  }

 private:
  xcb_atom_t m_status;
};

class DragSource : public QWidget {
 public:
  explicit DragSource(QMimeData* (*makeData)(const QString&), QString value)
      : m_makeData(makeData), m_value(std::move(value)) {
    setWindowTitle("drag source");
    setFixedSize(kSide, kSide);
  }

 protected:
  void mousePressEvent(QMouseEvent* /*event*/) override {
    auto* drag = new QDrag(this);
    drag->setMimeData(m_makeData(m_value));
    Say("dragging");
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    Say("dropped action=" + std::to_string(static_cast<int>(action)));
  }

 private:
  QMimeData* (*m_makeData)(const QString&);
  QString m_value;
};

QMimeData* AddressData(const QString& value) {
  auto* data = new QMimeData;
  data->setUrls({QUrl(value)});
  return data;
}

QMimeData* FileData(const QString& value) {
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(value)});
  return data;
}

QMimeData* TextData(const QString& value) {
  auto* data = new QMimeData;
  data->setText(value);
  return data;
}

struct Kind {
  std::string_view name;
  QMimeData* (*makeData)(const QString&);
};

constexpr Kind kKinds[] = {{"url", &AddressData}, {"file", &FileData}, {"text", &TextData}};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const Kind* kind = nullptr;
  for (const Kind& candidate : kKinds) {
    if (arguments.size() == 3 && arguments[1].toStdString() == candidate.name) {
      kind = &candidate;
    }
  }
  if (kind == nullptr) {
    std::cerr << "usage: quorvel_drag_source url ADDRESS | file PATH | text TEXT\n";
    return kUsage;
  }
  auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  StatusReporter reporter(Atom(x11->connection(), "XdndStatus"));
  app.installNativeEventFilter(&reporter);
  DragSource source(kind->makeData, arguments[2]);
  source.show();
  Say("window=" + std::to_string(source.winId()));
  return QApplication::exec();
}

/*
 * Ties the program's remote messages to Qt's X connection for the lifetime of one object.
 * InstallXcbTransport looks up the connection, interns the protocol atom on it and only then
 * builds the installation, which registers its transport for sending and its receiver as a native
 * event filter. If either lookup fails, nothing is registered and the caller gets null.
 */
#include "XcbTransportInstallation.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "WindowMessageProtocol.h"
#include "core/MessageCore.h"

namespace {

xcb_atom_t InternProtocolAtom(xcb_connection_t* connection) {
  // The 0 lets the server create a missing atom, so XCB_ATOM_NONE below means that no reply came.
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(
      connection, 0, static_cast<std::uint16_t>(std::strlen(kWindowMessageAtomName)),
      kWindowMessageAtomName);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
  std::free(reply);
  return atom;
}

// Qt's own X connection when Qt runs on xcb. The offscreen platform may
// offer the X11 interface too, with no connection behind it.
xcb_connection_t* QtXcbConnection() {
  if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
    return nullptr;
  }
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

}  // namespace

XcbTransportInstallation::XcbTransportInstallation(xcb_connection_t* connection,
                                                   xcb_atom_t protocolAtom)
    : m_transport(connection, protocolAtom), m_receiver(protocolAtom) {
  // Both registrations keep the address of a member, so the object must stay where it was built
  // until its destructor has undone them.
  SetRemoteTransport(&m_transport);
  QCoreApplication::instance()->installNativeEventFilter(&m_receiver);
}

XcbTransportInstallation::~XcbTransportInstallation() {
  // The application may already be gone, and then there is no filter to remove.
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(&m_receiver);
  }
  SetRemoteTransport(nullptr);
}

std::unique_ptr<XcbTransportInstallation> InstallXcbTransport() {
  xcb_connection_t* connection = QtXcbConnection();
  if (connection == nullptr) {
    return nullptr;
  }
  const xcb_atom_t atom = InternProtocolAtom(connection);
  if (atom == XCB_ATOM_NONE) {
    return nullptr;
  }
  return std::make_unique<XcbTransportInstallation>(connection, atom);
}

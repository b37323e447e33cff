/*
 * Interns the two atoms on Qt's connection, then builds one object whose constructor hooks the
 * transport into the message core and the receiver into Qt's event filters, and whose destructor
 * unhooks both.
 */
#include "XcbTransportInstallation.h"

#include <QCoreApplication>

#include "XcbConnection.h"
#include "core/MessageCore.h"
#include "x11/WindowMessageProtocol.h"
#include "x11/XcbAtoms.h"

XcbTransportInstallation::XcbTransportInstallation(xcb_connection_t* connection,
                                                   xcb_atom_t protocolAtom, xcb_atom_t readyAtom)
    : m_transport(connection, protocolAtom, readyAtom), m_receiver(protocolAtom) {
  SetRemoteTransport(&m_transport);
  QCoreApplication::instance()->installNativeEventFilter(&m_receiver);
}

XcbTransportInstallation::~XcbTransportInstallation() {
  // The application may already be gone here, and instance() is then null.
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(&m_receiver);
  }
  // Runs before the members are destroyed, so the core never keeps a pointer to a dead transport.
  SetRemoteTransport(nullptr);
}

std::unique_ptr<XcbTransportInstallation> InstallXcbTransport() {
  xcb_connection_t* connection = QtXcbConnection();
  if (connection == nullptr) {
    return nullptr;
  }
  const auto [atom, readyAtom] = InternAtoms(connection, kTransportAtomNames);
  if (atom == XCB_ATOM_NONE || readyAtom == XCB_ATOM_NONE) {
    return nullptr;
  }
  return std::make_unique<XcbTransportInstallation>(connection, atom, readyAtom);
}

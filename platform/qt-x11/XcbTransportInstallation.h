#pragma once

#include <xcb/xcb.h>

#include <array>
#include <memory>
#include <string_view>

#include "XcbMessageReceiver.h"
#include "core/LauncherProtocol.h"
#include "x11/XcbTransport.h"

// The atoms of the launchers' window message and of the ready event.
inline constexpr std::array<std::string_view, 2> kTransportAtomNames = {kWindowMessageAtomName,
                                                                        kReadyAtomName};

// The message core's link to windows of other processes, over Qt's own X
// connection: outgoing messages through the transport, incoming ones through
// the receiver. While it lives, both are installed; destroy it before the
// QGuiApplication.
class XcbTransportInstallation {
 public:
  XcbTransportInstallation(xcb_connection_t* connection, xcb_atom_t protocolAtom,
                           xcb_atom_t readyAtom);
  ~XcbTransportInstallation();
  XcbTransportInstallation(const XcbTransportInstallation&) = delete;
  XcbTransportInstallation& operator=(const XcbTransportInstallation&) = delete;
  XcbTransportInstallation(XcbTransportInstallation&&) = delete;
  XcbTransportInstallation& operator=(XcbTransportInstallation&&) = delete;

 private:
  XcbTransport m_transport;
  XcbMessageReceiver m_receiver;
};

// Installs the link when Qt runs on xcb; nothing (nullptr) on any other
// platform, such as the offscreen one of unit tests, where no launcher can
// reach the program.
std::unique_ptr<XcbTransportInstallation> InstallXcbTransport();

#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>

// Turns the protocol's ClientMessage events that reach this process into
// messages for its windows: a posted one waits in the queue for the loop's
// pre-translation, a sent one goes to the window procedure at once. Every event
// of the protocol's type is taken, malformed or for a window that is gone, so
// that Qt never sees one; every other event is left to Qt.
class XcbMessageReceiver final : public QAbstractNativeEventFilter {
 public:
  explicit XcbMessageReceiver(xcb_atom_t protocolAtom);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  [[nodiscard]] bool Receive(const xcb_generic_event_t& event) const;

  xcb_atom_t m_protocolAtom;
};

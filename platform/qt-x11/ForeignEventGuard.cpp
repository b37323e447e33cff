/*
 * Sees native events before Qt does and returns true, which drops the event, for the client
 * messages that Refuses picks. The drag test goes from cheap to dear: the type, the source's id,
 * the remembered source, and only then a question to the X server. m_enteredSource carries that
 * answer from a drag's enter event to its later ones.
 */
#include "ForeignEventGuard.h"

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <utility>

#include "XcbConnection.h"
#include "x11/XcbAtoms.h"
#include "x11/XcbEvent.h"

ForeignEventGuard::Atoms ForeignEventGuard::InternAtoms(xcb_connection_t* connection) {
  const auto atoms = ::InternAtoms(connection, kAtomNames);
  // The indices follow the order of kAtomNames: XdndEnter has to stay at 2, because
  // dragFromSource[0] is taken for the enter event.
  return {atoms[0], atoms[1], {atoms[2], atoms[3], atoms[4], atoms[5]}};
}

ForeignEventGuard::ForeignEventGuard(xcb_connection_t* connection, OwnWindowFacts facts)
    : m_connection(connection),
      m_facts(std::move(facts)),
      m_atoms(InternAtoms(connection)),
      m_ownIdBase(xcb_get_setup(connection)->resource_id_base),
      m_ownIdMask(xcb_get_setup(connection)->resource_id_mask) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

ForeignEventGuard::~ForeignEventGuard() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(this);
  }
}

bool ForeignEventGuard::nativeEventFilter(const QByteArray& eventType, void* message,
                                          qintptr* /*result*/) {
  if (eventType != "xcb_generic_event_t" || message == nullptr) {
    return false;
  }
  const auto& event = *static_cast<const xcb_generic_event_t*>(message);
  return EventKind(event) == XCB_CLIENT_MESSAGE &&
         Refuses(*static_cast<const xcb_client_message_event_t*>(message));
}

bool ForeignEventGuard::Refuses(const xcb_client_message_event_t& event) {
  // Both tests read data32, which is the message's layout only when its format is 32.
  return event.format == 32 && (IsDeleteRequestToChild(event) || IsDragEventFromNowhere(event));
}

bool ForeignEventGuard::IsDeleteRequestToChild(const xcb_client_message_event_t& event) const {
  return event.type == m_atoms.protocols && event.data.data32[0] == m_atoms.deleteWindow &&
         !m_facts.isTopLevel(event.window);
}

bool ForeignEventGuard::IsDragEventFromNowhere(const xcb_client_message_event_t& event) {
  const auto& dragEvents = m_atoms.dragFromSource;
  if (std::find(dragEvents.begin(), dragEvents.end(), event.type) == dragEvents.end()) {
    return false;
  }
  const xcb_window_t source = event.data.data32[0];
  if (IsOwnWindow(source)) {
    return !m_facts.dragUnderWay();
  }
  // A drag's source is asked after once, as the drag enters: the pointer's
  // every move brings another event, and a round trip each would slow the
  // drag down.
  if (event.type != m_atoms.dragFromSource[0] && source == m_enteredSource) {
    return false;
  }
  const bool exists = RootOf(m_connection, source).has_value();
  // A refused enter also forgets the earlier source, whose later events then have to be asked
  // about again.
  if (event.type == m_atoms.dragFromSource[0]) {
    m_enteredSource = exists ? source : xcb_window_t{XCB_WINDOW_NONE};
  }
  return !exists;
}

bool ForeignEventGuard::IsOwnWindow(xcb_window_t window) const {
  // The X server gives each client a base, and the client varies only the mask's bits: with base
  // 0x2A00000 and mask 0x1FFFFF, 0x2A00007 reduces to the base and is own, while 0x2C00007 reduces
  // to 0x2C00000 and is not.
  return (window & ~m_ownIdMask) == m_ownIdBase;
}

std::unique_ptr<ForeignEventGuard> GuardAgainstForeignEvents(OwnWindowFacts facts) {
  xcb_connection_t* connection = QtXcbConnection();
  if (connection == nullptr) {
    return nullptr;
  }
  return std::make_unique<ForeignEventGuard>(connection, std::move(facts));
}

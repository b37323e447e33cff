/*
 * Corrects the Motif hints of this process's fixed-size top-level windows by two paths that meet
 * in LeaveOutSizing. A Show event corrects its window at once. A property change seen on the X
 * connection only notes the window in m_changed and starts a timer, whose timeout corrects each
 * noted window once. Both filters return false throughout, so they only watch and hold no event
 * back from Qt.
 */
#include "FixedSizeHints.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

#include "XcbConnection.h"
#include "x11/MotifHints.h"
#include "x11/XcbAtoms.h"
#include "x11/XcbEvent.h"
#include "x11/XcbProperties.h"

namespace {

constexpr std::uint32_t kMotifHintsLongs = 5;

bool IsFixedSizeTopLevel(const QWindow& window) {
  // A window without a handle has no X window yet, and the callers' winId() would create one.
  return window.isTopLevel() && window.handle() != nullptr &&
         window.minimumSize() == window.maximumSize();
}

// Qt's size hints are its window's size bounds: asking Qt spares the X
// server a question.
bool IsOwnFixedSizeTopLevel(std::uint32_t window) {
  const QWindowList windows = QGuiApplication::topLevelWindows();
  return std::any_of(windows.begin(), windows.end(), [window](const QWindow* own) {
    return IsFixedSizeTopLevel(*own) && static_cast<std::uint32_t>(own->winId()) == window;
  });
}

}  // namespace

FixedSizeHints::FixedSizeHints(xcb_connection_t* connection, std::uint32_t motifHintsAtom)
    : m_connection(connection), m_motifHints(motifHintsAtom) {
  m_correctSoon.setSingleShot(true);
  // An interval of 0 fires once the event loop has handled what is waiting; starting the timer
  // again before that still gives a single timeout.
  m_correctSoon.setInterval(0);
  connect(&m_correctSoon, &QTimer::timeout, this, &FixedSizeHints::CorrectChanged);
  QCoreApplication::instance()->installEventFilter(this);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

FixedSizeHints::~FixedSizeHints() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(this);
    application->removeEventFilter(this);
  }
}

// A window's Show event comes just before Qt maps it, and before Qt's own
// size hints for the map have reached the X server: Qt's bounds tell.
bool FixedSizeHints::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    const auto* window = qobject_cast<QWindow*>(watched);
    if (window != nullptr && IsFixedSizeTopLevel(*window)) {
      LeaveOutSizing(static_cast<std::uint32_t>(window->winId()));
    }
  }
  return false;
}

bool FixedSizeHints::nativeEventFilter(const QByteArray& eventType, void* message,
                                       qintptr* /*result*/) {
  if (eventType != "xcb_generic_event_t" || message == nullptr) {
    return false;
  }
  const auto& event = *static_cast<const xcb_generic_event_t*>(message);
  if (EventKind(event) != XCB_PROPERTY_NOTIFY) {
    return false;
  }
  const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
  // The tests on the event itself come first, so that other properties' changes never cost a walk
  // through Qt's windows.
  if (notify.state == XCB_PROPERTY_NEW_VALUE &&
      (notify.atom == m_motifHints || notify.atom == XCB_ATOM_WM_NORMAL_HINTS) &&
      IsOwnFixedSizeTopLevel(notify.window)) {
    m_changed.insert(notify.window);
    m_correctSoon.start();
  }
  return false;
}

// A window may have gone, or stopped being fixed in size, since it changed.
void FixedSizeHints::CorrectChanged() {
  // The set is emptied before the loop, so a window noted from here on belongs to the next
  // timeout.
  for (const std::uint32_t window : std::exchange(m_changed, {})) {
    if (IsOwnFixedSizeTopLevel(window)) {
      LeaveOutSizing(window);
    }
  }
}

void FixedSizeHints::LeaveOutSizing(std::uint32_t window) const {
  // The atom is given twice, as the property's name and as its type. A read that yields no value
  // counts as empty hints, which still go through the correction.
  const std::vector<std::uint32_t> motif =
      ReadProperty32(m_connection, window, m_motifHints, m_motifHints, kMotifHintsLongs)
          .value_or(std::vector<std::uint32_t>());
  const std::vector<std::uint32_t> corrected = MotifHintsWithoutSizing(motif);
  if (corrected != motif) {
    WriteProperty32(m_connection, window, m_motifHints, m_motifHints, corrected);
  }
}

std::unique_ptr<FixedSizeHints> KeepFixedSizeHints() {
  xcb_connection_t* connection = QtXcbConnection();
  if (connection == nullptr) {
    return nullptr;
  }
  const xcb_atom_t atom = InternAtom(connection, FixedSizeHints::kMotifHintsAtomName);
  // Without the atom there is no property to match, read or write, so no filter is installed.
  if (atom == XCB_ATOM_NONE) {
    return nullptr;
  }
  return std::make_unique<FixedSizeHints>(connection, atom);
}

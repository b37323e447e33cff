#pragma once

#include <xcb/xcb.h>

#include <QRect>
#include <QSize>

#include <functional>
#include <map>
#include <optional>

#include "TestXClient.h"

// What the test's own connection sees of one client window on its way to the
// screen: its frame extents being set, the window directly under the root
// that holds it (the frame, or the client without a window manager) being
// created, configured and mapped. Events are read while the test waits and
// Qt's events are processed, so that Quorvel's side runs meanwhile.
class TopLevelXWatch {
 public:
  // Starts watching before the client is shown, so that no event is missed.
  TopLevelXWatch(TestXClient& x, xcb_window_t client);

  // Processes Qt's events until `done` holds, checked after reading every
  // batch of X events; false, and a test failure, when the watchdog fires
  // first.
  bool RunUntil(const std::function<bool()>& done);

  // How many times the window manager has set or removed the client's
  // _NET_FRAME_EXTENTS.
  [[nodiscard]] int FrameExtentsChanges() const { return m_frameExtentsChanges; }

  // The outer geometry at the moment the outermost window was mapped: what
  // the user first sees. Nothing until then.
  [[nodiscard]] const std::optional<QRect>& MappedGeometry() const { return m_mapped; }

  // The outer geometry as the latest events leave it, once mapped; a frame
  // added later counts from when it is mapped.
  [[nodiscard]] std::optional<QRect> OuterGeometry() const;

  // The client's own size as the latest events leave it.
  [[nodiscard]] QSize ClientSize() const { return m_clientSize; }

 private:
  void ReadEvents();
  void Take(const xcb_generic_event_t& event);
  void TakeMap(xcb_window_t window);

  TestXClient& m_x;
  xcb_window_t m_client;
  xcb_atom_t m_frameExtents;
  std::map<xcb_window_t, QRect> m_rootChildren;
  std::optional<xcb_window_t> m_outermost;
  std::optional<QRect> m_mapped;
  QSize m_clientSize;
  int m_frameExtentsChanges = 0;
};

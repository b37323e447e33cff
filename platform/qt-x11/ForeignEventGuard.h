#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

// What only the toolkit's side knows of the program's windows.
struct OwnWindowFacts {
  // The window is one of the program's top-level windows.
  std::function<bool(xcb_window_t)> isTopLevel;
  // The program itself is dragging something now.
  std::function<bool()> dragUnderWay;
};

// Any X client may send any window any event. Two kinds from another client
// would take the program's windows from it, and are dropped before Qt sees
// them:
// - a delete request (WM_PROTOCOLS, WM_DELETE_WINDOW) to a window that is not
//   a top-level one: Qt would destroy that native window (the browser view,
//   say) under the framework. Only a top-level window is closed on request,
//   and that one through its own WM_CLOSE handling.
// - a drag-and-drop event (XdndEnter, XdndPosition, XdndDrop, XdndLeave) whose
//   source is one of the program's own windows while the program drags
//   nothing, or a window that does not exist: Qt would take that window's
//   events for the drag's and leave it deaf for the rest of the run.
// Every other event is left to Qt.
class ForeignEventGuard final : public QAbstractNativeEventFilter {
 public:
  static constexpr std::array<std::string_view, 6> kAtomNames = {
      "WM_PROTOCOLS", "WM_DELETE_WINDOW", "XdndEnter", "XdndPosition", "XdndDrop", "XdndLeave"};

  ForeignEventGuard(xcb_connection_t* connection, OwnWindowFacts facts);
  ~ForeignEventGuard() override;
  ForeignEventGuard(const ForeignEventGuard&) = delete;
  ForeignEventGuard& operator=(const ForeignEventGuard&) = delete;
  ForeignEventGuard(ForeignEventGuard&&) = delete;
  ForeignEventGuard& operator=(ForeignEventGuard&&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  [[nodiscard]] bool Refuses(const xcb_client_message_event_t& event);
  [[nodiscard]] bool IsDeleteRequestToChild(const xcb_client_message_event_t& event) const;
  [[nodiscard]] bool IsDragEventFromNowhere(const xcb_client_message_event_t& event);
  // Created by this process's own X connection.
  [[nodiscard]] bool IsOwnWindow(xcb_window_t window) const;

  struct Atoms {
    xcb_atom_t protocols;
    xcb_atom_t deleteWindow;
    // The drag-and-drop events whose data.l[0] names the drag's source,
    // XdndEnter first.
    std::array<xcb_atom_t, 4> dragFromSource;
  };
  // Asked for together: one round trip.
  static Atoms InternAtoms(xcb_connection_t* connection);

  xcb_connection_t* m_connection;
  OwnWindowFacts m_facts;
  Atoms m_atoms;
  std::uint32_t m_ownIdBase;
  std::uint32_t m_ownIdMask;
  // The other client's window that the last drag entered from, once the X
  // server said it exists.
  xcb_window_t m_enteredSource = XCB_WINDOW_NONE;
};

// Installed while it lives when Qt runs on xcb; nothing (nullptr) on any
// other platform. Destroy it before the QGuiApplication.
std::unique_ptr<ForeignEventGuard> GuardAgainstForeignEvents(OwnWindowFacts facts);

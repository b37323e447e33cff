#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>

struct xcb_connection_t;

// Keeps every fixed-size top-level window of this process (minimum size =
// maximum size) from being offered for resizing or maximising by its Motif
// hints. They are set right just before the window is shown, so that the
// window manager frames it right from the start (a window manager may move
// a window whose frame changes later), and again whenever Qt writes them or
// the size hints: Qt writes its Motif hints when it makes the window and
// whenever its flags change, and its size hints on every change of the size
// bounds. The hints are written only when they offer sizing, so the
// correction's own change ends there.
//
// Which windows are fixed in size is Qt's own knowledge, so a change to
// another window costs nothing. A window's changes are put right once the X
// events at hand have been handled, with one question to the X server
// however many of them concern it: a window that has just been mapped gets
// dozens, while the X server is still busy with the mapping and every
// question waits, and the browser engine's start of the page request waits
// on the same thread.
class FixedSizeHints final : public QObject, public QAbstractNativeEventFilter {
 public:
  static constexpr std::string_view kMotifHintsAtomName = "_MOTIF_WM_HINTS";

  FixedSizeHints(xcb_connection_t* connection, std::uint32_t motifHintsAtom);
  ~FixedSizeHints() override;
  FixedSizeHints(const FixedSizeHints&) = delete;
  FixedSizeHints& operator=(const FixedSizeHints&) = delete;
  FixedSizeHints(FixedSizeHints&&) = delete;
  FixedSizeHints& operator=(FixedSizeHints&&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override;
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void CorrectChanged();
  void LeaveOutSizing(std::uint32_t window) const;

  xcb_connection_t* m_connection;
  std::uint32_t m_motifHints;
  std::set<std::uint32_t> m_changed;
  QTimer m_correctSoon;
};

// Installed while it lives when Qt runs on xcb; nothing (nullptr) on any
// other platform. Destroy it before the QGuiApplication.
std::unique_ptr<FixedSizeHints> KeepFixedSizeHints();

#pragma once

#include <QApplication>
#include <functional>
#include <optional>

#include "core/WindowTypes.h"

class QInputEvent;
class QKeyEvent;
class QMouseEvent;

// Qt's application object, seen through the platform's eyes: every key event
// for a widget inside one of this process's windows becomes a key message
// first, so does every event of the mouse's back and forward buttons (an
// X-button message), and the window manager's close request becomes
// WM_CLOSE.
//
// The translation happens in notify(), which Qt calls once per event; the
// propagation of an unaccepted key to parent widgets happens inside it, and
// only the user's keys count: those from the window system, and those that
// an input method hands back to the focus object. So each key the user
// types is offered exactly once, whichever widget has the focus and whether
// or not an input method saw it first. A mouse event is offered once, to the
// widget under the pointer.
class PlatformApplication : public QApplication {
 public:
  PlatformApplication(int& argc, char** argv);
  ~PlatformApplication() override;
  PlatformApplication(const PlatformApplication&) = delete;
  PlatformApplication& operator=(const PlatformApplication&) = delete;

  // Offered each key and X-button message before Qt delivers its event;
  // returning true consumes it, and Qt never sees the event.
  void SetInputMessageHandler(std::function<bool(const MSG&)> handler);

  // The modifier keys that belong to the key or button being handled now,
  // or to the keyboard's state outside that handling.
  Qt::KeyboardModifiers CurrentModifiers() const;

  static PlatformApplication* Instance();

 protected:
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  bool DeliverKey(QObject& receiver, QKeyEvent& event);
  bool IsUsersKey(const QWidget& keyWidget, const QKeyEvent& event) const;
  bool OfferKey(QWidget& receiver, QKeyEvent& event);
  bool OfferMouse(QWidget& receiver, QMouseEvent& event);
  // The message that toMessage makes of a user's own event for the nearest
  // window of this process, offered to the handler.
  template <typename Event>
  bool OfferAsMessage(QWidget& receiver, Event& event,
                      std::optional<MSG> (*toMessage)(const Event&, HWND));
  bool Offer(const MSG& msg, QInputEvent& event);
  static QWidget* KeyWidget(QObject& receiver);
  static bool WithholdShortcutOverride(QWidget& receiver, QEvent& event);
  bool RefuseCloseAndSendWmClose(QWidget& receiver, QEvent& event);

  // What the handling of one input sets, and a nested loop inside that
  // handling (a message box) sets afresh for its own inputs and gives back.
  struct InputState {
    bool inInput = false;
    Qt::KeyboardModifiers modifiers;
    // Deliveries of key events in progress: a key sent inside one is that
    // key on its way to an inner receiver, not a new one.
    int keyDeliveries = 0;
  };

  std::function<bool(const MSG&)> m_inputHandler;
  InputState m_input;
  static PlatformApplication* s_instance;
};

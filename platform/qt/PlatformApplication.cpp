#include "PlatformApplication.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

#include "KeyTranslation.h"
#include "MouseTranslation.h"
#include "WindowHolding.h"
#include "core/MessageCore.h"
#include "core/Messages.h"

namespace {

// An input's handling may run a nested event loop (a message box) in which a
// close takes the receiver away: then nothing is left to deliver it to.
template <typename Offer>
bool OfferedOrReceiverGone(QObject& receiver, Offer offer) {
  const QPointer<QObject> held(&receiver);
  return offer() || held.isNull();
}

}  // namespace

PlatformApplication* PlatformApplication::s_instance = nullptr;

PlatformApplication::PlatformApplication(int& argc, char** argv) : QApplication(argc, argv) {
  s_instance = this;
}

PlatformApplication::~PlatformApplication() { s_instance = nullptr; }

PlatformApplication* PlatformApplication::Instance() { return s_instance; }

void PlatformApplication::SetInputMessageHandler(std::function<bool(const MSG&)> handler) {
  m_inputHandler = std::move(handler);
}

Qt::KeyboardModifiers PlatformApplication::CurrentModifiers() const {
  return m_input.inInput ? m_input.modifiers : QGuiApplication::queryKeyboardModifiers();
}

// The widget that a key event is for. Qt gives a key first to the window,
// which hands it on to its focus object: a widget, or inside the browser
// engine's view an item of the engine's own, and the key is then the focus
// widget's. The window's own turn is not the key yet.
// The engine's items are of classes built without run-time type
// information, which the sanitizers' check of an object's type cannot read.
__attribute__((no_sanitize("vptr"))) QWidget* PlatformApplication::KeyWidget(QObject& receiver) {
  if (receiver.isWidgetType()) {
    return static_cast<QWidget*>(&receiver);
  }
  return receiver.isWindowType() ? nullptr : focusWidget();
}

// Every object gets here, the engine's items too (see KeyWidget).
__attribute__((no_sanitize("vptr"))) bool PlatformApplication::notify(QObject* receiver,
                                                                      QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return DeliverKey(*receiver, static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      if (receiver->isWidgetType()) {
        auto& widget = static_cast<QWidget&>(*receiver);
        auto& press = static_cast<QMouseEvent&>(*event);
        if (OfferedOrReceiverGone(*receiver, [&] { return OfferMouse(widget, press); })) {
          return true;
        }
      }
      break;
    case QEvent::ShortcutOverride:
      // Whoever Qt asks (the window, the focus widget or the engine's own
      // item), it asks about the focus widget's key.
      if (QWidget* widget =
              receiver->isWidgetType() ? static_cast<QWidget*>(receiver) : focusWidget();
          widget != nullptr && WithholdShortcutOverride(*widget, *event)) {
        return true;
      }
      break;
    case QEvent::Close:
      if (receiver->isWidgetType() &&
          RefuseCloseAndSendWmClose(static_cast<QWidget&>(*receiver), *event)) {
        return true;
      }
      break;
    default:
      break;
  }
  return QApplication::notify(receiver, event);
}

// A key the user typed is offered first; whatever Qt delivers inside this
// delivery (the same key on its way to the focus object) is not a new key.
bool PlatformApplication::DeliverKey(QObject& receiver, QKeyEvent& event) {
  if (QWidget* widget = KeyWidget(receiver); widget != nullptr && IsUsersKey(*widget, event)) {
    if (OfferedOrReceiverGone(receiver, [&] { return OfferKey(*widget, event); })) {
      return true;
    }
  }
  ++m_input.keyDeliveries;
  const bool delivered = QApplication::notify(&receiver, &event);
  --m_input.keyDeliveries;
  return delivered;
}

// The user's keys come from the window system, or from an input method
// (ibus with event forwarding, as ibus-hangul does in Hangul mode): it takes
// the key from the window system and hands it back later as a new event of
// its own, sent straight to the focus object (the focus widget, or the
// browser engine's item inside it) outside any key's delivery. Every other
// key that the program sends itself is one already offered: the engine hands
// a key that its page left alone back to the view's parent, and Qt passes a
// key on to the engine's items inside its delivery.
bool PlatformApplication::IsUsersKey(const QWidget& keyWidget, const QKeyEvent& event) const {
  return event.spontaneous() || (m_input.keyDeliveries == 0 && &keyWidget == focusWidget());
}

bool PlatformApplication::OfferKey(QWidget& receiver, QKeyEvent& event) {
  return OfferAsMessage(receiver, event, TranslateKeyEvent);
}

// Only the user's own presses count, as with keys. Qt hands a press that a
// widget leaves alone on to its parents within the one delivery, so each is
// offered once, for the widget under the pointer.
bool PlatformApplication::OfferMouse(QWidget& receiver, QMouseEvent& event) {
  return event.spontaneous() && OfferAsMessage(receiver, event, TranslateMouseEvent);
}

template <typename Event>
bool PlatformApplication::OfferAsMessage(QWidget& receiver, Event& event,
                                         std::optional<MSG> (*toMessage)(const Event&, HWND)) {
  const HWND target = HandleOfWindowHolding(&receiver);
  if (target == 0) {
    return false;
  }
  const auto msg = toMessage(event, target);
  return msg && Offer(*msg, event);
}

bool PlatformApplication::Offer(const MSG& msg, QInputEvent& event) {
  if (!m_inputHandler) {
    return false;
  }
  // The handler may open a message box, whose loop handles inputs of its
  // own; the accelerators read this input's modifiers once it returns.
  const InputState outer =
      std::exchange(m_input, {.inInput = true, .modifiers = event.modifiers()});
  const bool consumed = m_inputHandler(msg);
  m_input = outer;
  if (consumed) {
    event.accept();
  }
  return consumed;
}

// Keys under the program's windows take one way: the key message, before
// the key is delivered. Qt's shortcut negotiation has no part in it, and the
// browser engine would otherwise note an edit command for a key (Ctrl+V,
// Ctrl+Z) that the frame's accelerators then consume, and carry it out on
// the next key that comes through.
bool PlatformApplication::WithholdShortcutOverride(QWidget& receiver, QEvent& event) {
  if (HandleOfWindowHolding(&receiver) == 0) {
    return false;
  }
  event.ignore();
  return true;
}

// Only the window's own WM_CLOSE handling may destroy it; Qt's close would
// take the window away behind the program's back.
bool PlatformApplication::RefuseCloseAndSendWmClose(QWidget& receiver, QEvent& event) {
  if (!receiver.isWindow() || receiver.internalWinId() == 0) {
    return false;
  }
  const auto hwnd = static_cast<HWND>(receiver.internalWinId());
  if (FindLocalWindow(hwnd) == nullptr) {
    return false;
  }
  event.ignore();
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  return true;
}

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
  return m_inInput ? m_inputModifiers : QGuiApplication::queryKeyboardModifiers();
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
      if (QWidget* widget = KeyWidget(*receiver); widget != nullptr) {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (OfferedOrReceiverGone(*receiver, [&] { return OfferKey(*widget, key); })) {
          return true;
        }
      }
      break;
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

// Only a key from the user is a key message: the browser engine hands a key
// that its page left alone back to the widgets as a new, non-spontaneous
// event, and that one must not be offered a second time.
bool PlatformApplication::OfferKey(QWidget& receiver, QKeyEvent& event) {
  return OfferSpontaneous(receiver, event, TranslateKeyEvent);
}

// Only the user's own presses count, as with keys. Qt hands a press that a
// widget leaves alone on to its parents within the one delivery, so each is
// offered once, for the widget under the pointer.
bool PlatformApplication::OfferMouse(QWidget& receiver, QMouseEvent& event) {
  return OfferSpontaneous(receiver, event, TranslateMouseEvent);
}

template <typename Event>
bool PlatformApplication::OfferSpontaneous(QWidget& receiver, Event& event,
                                           std::optional<MSG> (*toMessage)(const Event&, HWND)) {
  if (!event.spontaneous()) {
    return false;
  }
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
  m_inInput = true;
  m_inputModifiers = event.modifiers();
  const bool consumed = m_inputHandler(msg);
  m_inInput = false;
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

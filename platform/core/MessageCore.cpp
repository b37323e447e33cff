/*
 * Routes window messages by handle: a handle registered here reaches its window procedure, another
 * one goes to the transport for other processes. Sent messages run the local procedure at once,
 * while posted ones wait in a queue until the event loop takes and dispatches them. The window
 * table, queue, transport and hook are shared by all these functions and have no lock.
 */
#include "MessageCore.h"

#include <deque>
#include <unordered_map>
#include <utility>

#include "Messages.h"

namespace {

// The window and transport pointers are not owned: a window has to be unregistered, and the
// transport reset, before it is deleted.
struct Core {
  std::unordered_map<HWND, WindowProcedure*> windows;
  std::deque<MSG> queue;
  RemoteTransport* transport = nullptr;
  std::function<void()> postedHook;
};

Core& core() {
  static Core instance;
  return instance;
}

// X11 reserves 0 (PointerWindow) and 1 (InputFocus) as special destinations,
// and HWND_BROADCAST would have addressed every window: none of them names the
// one window of another program that a message is meant for.
bool IsAddressableRemotely(HWND hwnd) { return hwnd > 1 && hwnd != HWND_BROADCAST; }

void DeliverRemotely(const MSG& msg, RemoteTransport::Delivery delivery) {
  if (core().transport != nullptr && IsAddressableRemotely(msg.hwnd)) {
    core().transport->Deliver(msg, delivery);
  }
}

}  // namespace

void RegisterWindow(HWND hwnd, WindowProcedure& procedure) { core().windows[hwnd] = &procedure; }

void UnregisterWindow(HWND hwnd) { core().windows.erase(hwnd); }

WindowProcedure* FindLocalWindow(HWND hwnd) {
  const auto found = core().windows.find(hwnd);
  return found == core().windows.end() ? nullptr : found->second;
}

void SetRemoteTransport(RemoteTransport* transport) { core().transport = transport; }

// Only a local window gives a real result; for a remote one it is 0, whether or not the message
// could be delivered.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (WindowProcedure* local = FindLocalWindow(hwnd)) {
    return local->WindowProc(message, wParam, lParam);
  }
  DeliverRemotely(MSG{hwnd, message, wParam, lParam}, RemoteTransport::Delivery::Sent);
  return 0;
}

// A recipient in this process gets no announcement.
void AnnounceReady(HWND recipient, HWND mainWindow, HWND contentWindow) {
  if (core().transport != nullptr && IsAddressableRemotely(recipient) &&
      FindLocalWindow(recipient) == nullptr) {
    core().transport->AnnounceReady(recipient, mainWindow, contentWindow);
  }
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const MSG msg{hwnd, message, wParam, lParam};
  // Handle 0 names no window but is queued here all the same, which is how WM_QUIT reaches the
  // loop.
  if (hwnd != 0 && FindLocalWindow(hwnd) == nullptr) {
    DeliverRemotely(msg, RemoteTransport::Delivery::Posted);
    return TRUE;
  }
  core().queue.push_back(msg);
  // Called after the push, so that a hook which looks at the queue finds the message.
  if (core().postedHook) {
    core().postedHook();
  }
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  // Going through unsigned int keeps a negative code to 32 bits: -1 becomes 0xFFFFFFFF without
  // sign extension in a wider WPARAM.
  PostMessageA(0, WM_QUIT, static_cast<WPARAM>(static_cast<unsigned int>(exitCode)), 0);
}

bool TakePostedMessage(MSG& msg) {
  if (core().queue.empty()) {
    return false;
  }
  msg = core().queue.front();
  core().queue.pop_front();
  return true;
}

bool PeekPostedMessage(MSG& msg) {
  if (core().queue.empty()) {
    return false;
  }
  msg = core().queue.front();
  return true;
}

void SetPostedMessageHook(std::function<void()> hook) { core().postedHook = std::move(hook); }

LRESULT DispatchMessageA(const MSG& msg) {
  // Looked up only now, so a message whose window was unregistered while it waited is dropped with
  // result 0.
  WindowProcedure* local = FindLocalWindow(msg.hwnd);
  return local == nullptr ? 0 : local->WindowProc(msg.message, msg.wParam, msg.lParam);
}

#pragma once

#include <functional>

#include "WindowTypes.h"

// The process's message core: the table of this process's windows, the queue
// of posted messages, and the one way out to windows of other processes.
// Everything runs on the user-interface thread.

// What a window of this process is to the core: the procedure that handles
// the messages sent or dispatched to it.
class WindowProcedure {
 public:
  WindowProcedure() = default;
  virtual ~WindowProcedure() = default;
  WindowProcedure(const WindowProcedure&) = delete;
  WindowProcedure& operator=(const WindowProcedure&) = delete;

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Carries messages to windows that this process does not own.
class RemoteTransport {
 public:
  enum class Delivery { Sent, Posted };
  RemoteTransport() = default;
  virtual ~RemoteTransport() = default;
  RemoteTransport(const RemoteTransport&) = delete;
  RemoteTransport& operator=(const RemoteTransport&) = delete;

  virtual void Deliver(const MSG& msg, Delivery delivery) = 0;

  // Tells `recipient` that this process's windows can take its messages
  // now, and which they are: the main window and the window inside it.
  virtual void AnnounceReady(HWND recipient, HWND mainWindow, HWND contentWindow) = 0;
};

void RegisterWindow(HWND hwnd, WindowProcedure& procedure);
void UnregisterWindow(HWND hwnd);
WindowProcedure* FindLocalWindow(HWND hwnd);

// Installs the transport for windows of other processes; nullptr removes it.
void SetRemoteTransport(RemoteTransport* transport);

// A window of this process gets the message at once. A message for any other
// window goes to the transport, whose delivery reports nothing back: a gone
// window costs nothing. The result is the local procedure's, otherwise 0.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Hands the announcement of this process's windows to the transport, for a
// window of another process; a handle that names no one window is ignored.
void AnnounceReady(HWND recipient, HWND mainWindow, HWND contentWindow);

// Queues the message for this process's loop (hwnd 0 is a message to the loop
// itself), or hands it to the transport for a window of another process.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Asks this process's loop to end with `exitCode`.
void PostQuitMessage(int exitCode);

// Takes the oldest queued message; false when the queue is empty.
bool TakePostedMessage(MSG& msg);

// Reads the oldest queued message without taking it.
bool PeekPostedMessage(MSG& msg);

// Called whenever a message is queued, so that the event loop that drives the
// queue wakes up. Pass an empty function to remove it.
void SetPostedMessageHook(std::function<void()> hook);

// Sends a message to the window procedure it was meant for (its own window
// procedure, not pre-translation); a message for no local window returns 0.
LRESULT DispatchMessageA(const MSG& msg);

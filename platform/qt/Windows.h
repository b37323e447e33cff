#pragma once

#include <functional>

#include "core/WindowConstants.h"
#include "core/WindowTypes.h"

class QObject;
class QWidget;

// Gives the widget a native X11 window of its own and returns its id, the
// handle by which this and other processes address it.
HWND CreateNativeWindow(QWidget& widget);

// Calls `onChange` with the new handle whenever Qt gives the widget a new
// native window: Qt recreates a top-level window when a child that renders
// with OpenGL (the browser engine's view) joins it. Deleting the returned
// watcher ends the watch.
QObject* WatchNativeWindow(QWidget& widget, std::function<void(HWND)> onChange);

// The widget behind a handle of this process, or nullptr.
QWidget* WidgetOf(HWND hwnd);

// Maps a top-level window's style onto its widget: caption, system menu and
// minimise and maximise boxes as the style has them, and a fixed size unless
// it has a sizing border. Position and size are the outer ones, frame
// included: the position places the frame, and the client area is fitted to
// the frame that the window manager reports (SetTopLevelOuterGeometry).
// Called before the widget has its native window. CW_USEDEFAULT leaves them
// to the window manager.
void ApplyTopLevelStyle(QWidget& widget, DWORD style, int x, int y, int width, int height);

// Takes one of the show commands (SW_*); returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int showCommand);

// Paints whatever of the window is waiting to be painted, now.
BOOL UpdateWindow(HWND hwnd);

#pragma once

#include <cstdint>

// The handle of a window: on this platform the id of an X11 window, so that a
// window of one process can be named on another process's command line.
// 0 names no window.
using HWND = std::uint32_t;

using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// A window message, as the queue holds it and pre-translation sees it.
struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// Handles that name no single window. 0xFFFF addressed every top-level window
// on the original platform; this platform never broadcasts.
constexpr HWND HWND_BROADCAST = 0xFFFF;

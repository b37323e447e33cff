#pragma once

#include "Resources.h"
#include "core/WindowStyles.h"

// Lets the window's creator choose the default position or size.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000U);

using HMENU = const MenuResource*;
using HACCEL = const AcceleratorResource*;

// What a window is created with; PreCreateWindow may change any of it.
struct CREATESTRUCT {
  HMENU hMenu = nullptr;
  HWND hwndParent = 0;
  int cy = CW_USEDEFAULT;
  int cx = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int x = CW_USEDEFAULT;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

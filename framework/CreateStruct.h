#pragma once

#include "Resources.h"
#include "core/WindowConstants.h"
#include "core/WindowStyles.h"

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

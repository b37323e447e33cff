#pragma once

#include "core/WindowTypes.h"

// A message box over the main window with the application's name as its
// caption: the text of string resource `promptId`, "%1" replaced by
// `argument`.
int AfxMessageBox(UINT promptId, const char* argument = nullptr);

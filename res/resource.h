#pragma once

#include "core/WindowTypes.h"

// The program's own resource ids. The main frame, its menu, accelerators,
// program icon and document string all share IDR_MAINFRAME, as the framework
// loads them by the document template's one id.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_QUORVELTYPE = 129;

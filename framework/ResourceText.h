#pragma once

#include <QString>

#include "ResourceLookup.h"

// A string resource as Qt text, for what the framework shows in its widgets.
inline QString AfxLoadText(UINT id) { return QString::fromStdString(AfxLoadString(id)); }

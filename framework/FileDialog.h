#pragma once

#include <optional>
#include <string>

class CWnd;

// The open dialog: titled with the framework's "open" text and offering its
// all-files filter. The chosen path, or nothing when the user cancelled.
std::optional<std::string> AfxPromptOpenFileName(CWnd* owner);

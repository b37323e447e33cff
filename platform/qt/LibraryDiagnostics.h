#pragma once

// What Qt and the browser engine say about themselves on standard error
// (their debug, info and warning lines: a GL context that the all-software
// path cannot have, the engine's start-up summary, a sandbox that is off for
// root, a GPU back end that is off on purpose) reads like a failure to
// whoever starts the program, and helps only whoever looks into the
// libraries. It stays off unless this variable is "1"; critical and fatal
// messages always go out, and QT_LOGGING_RULES still overrides.
inline constexpr char kDiagnosticsVariable[] = "QUORVEL_DIAGNOSTICS";

// The variable asks for the libraries' diagnostics.
bool LibraryDiagnosticsAsked();

// Switches the libraries' diagnostics off unless the variable asks for them.
// Must run before the QGuiApplication exists, which already speaks.
void SetUpLibraryDiagnostics();

#pragma once

// The framework's entry code: sets up the platform, runs the application's
// InitInstance, its message loop and its exit processing.
int AfxWinMain(int argc, char** argv);

// Runs the message loop until WM_QUIT; returns its exit code.
int AfxPumpMessages();

#pragma once

// Makes the application an X11 client whatever the session (on Wayland it
// runs through XWayland) and checks, before Qt's application object is made,
// that the X display is there. What it does not follow, or cannot find, it
// says on standard error in the application's texts. False when there is no
// display to run on: the application cannot start.
bool AfxConnectWindowSystem();

#pragma once

// Hosting the browser engine. The engine needs some of its process-wide
// settings before the Qt application object exists, so the framework's entry
// code prepares them; the program then enables hosting in InitInstance, and
// only then can a view host the browser.
void AfxPrepareControlHosting();
void AfxEnableControlContainer();
bool AfxIsControlContainerEnabled();

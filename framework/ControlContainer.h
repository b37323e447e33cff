#pragma once

// Hosting the browser engine. The engine needs some of its process-wide
// settings before the Qt application object exists, so the framework's entry
// code prepares them; the program then enables hosting in InitInstance, and
// only then can a view host the browser.
void AfxPrepareControlHosting();
// Starts the browser engine, once the Qt application object exists: before
// the program reads its profile, its resources or its command line, so
// that none of it holds the engine up.
void AfxStartControlHosting();
void AfxEnableControlContainer();
bool AfxIsControlContainerEnabled();

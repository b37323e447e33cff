#pragma once

class QWebEngineProfile;

// The one browser profile of the process, shared by the control and every
// pop-up: off the record, so nothing of a payment is kept on disk, and a
// download asks the user where to save it.
QWebEngineProfile& BrowserProfile();

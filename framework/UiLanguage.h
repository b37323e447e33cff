#pragma once

#include <QString>

// Everything the program shows is in its resources' language, whatever the
// desktop's locale says: the program's own texts, Qt's standard texts (the
// buttons of message boxes, the file and print dialogs) and the browser
// engine's own pages.
//
// Once the Qt application object exists and before the engine starts: the
// engine takes its pages' language from the application's locale as it
// starts, and Qt's texts must be translated before any window can show one.
void AfxUseResourceLanguage();

// The Accept-Language header for that language, in Chromium's form: the
// language with its territory first, then the language alone
// ("ko-KR,ko;q=0.9").
QString AfxAcceptLanguage();

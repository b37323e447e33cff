#pragma once

#include <chrono>

class QWidget;

// Browsers whose windows go while the engine makes a PDF of their page. The
// engine hands the PDF back to the page that asked for it even once that
// page has gone, and still describes the page to screen readers through its
// browser meanwhile; so such a browser is taken out of the window that goes,
// kept hidden, and let go once the PDF is back. A browser so kept shows the
// user nothing more: it asks nothing, opens nothing and goes nowhere.

// Called as the engine starts on a PDF of the browser's page: from then
// until LetGoOncePrinted, the browser outlives any window that holds it.
void HoldUntilPrinted(QWidget* browser);

// Called with the PDF of the browser's page, or its failure. True when the
// browser's window has gone meanwhile: the browser goes with the loop's next
// pass, and there is no one to tell.
bool LetGoOncePrinted(QWidget* browser);

// Whether browser is kept only to finish its print, its window gone.
bool IsFinishingPrint(const QWidget* browser);

// At the program's end, once its windows have gone: waits for the PDFs of
// the browsers kept, at most `patience`, then lets every one go.
void AfxFinishPrinting(std::chrono::milliseconds patience);

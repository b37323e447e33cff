#pragma once

#include <QString>

class QWidget;

// The boxes a page's script asks for (alert, confirm, prompt, and the
// engine's leave-page question, which it asks as a confirm), over the
// browser that shows the page. They bear the framework's own title, never
// the page's address, which may carry what the page was given; their
// buttons are Qt's, in the user's language. They have a fixed size, like
// every other box of the program. The owner may go while a box is open
// (the window closes): then the box goes too and gives the page no answer.
void ShowScriptAlert(QWidget* owner, const QString& text);
bool AskScriptConfirm(QWidget* owner, const QString& text);
bool AskScriptPrompt(QWidget* owner, const QString& text, const QString& proposed, QString* answer);

#pragma once

class QMenu;
class QWebEngineContextMenuRequest;
class QWebEnginePage;
class QWidget;

// The browser control's context menu: only the editing commands that fit a
// form (cut, copy, paste, select all, and on a link the copy of its
// address), in the framework's own texts. Nothing in it leaves the page,
// reloads it, saves it or opens another window. Each command is enabled as
// the engine says for the place the menu was asked for.
//
// The menu belongs to parent and deletes itself once closed.
QMenu* CreateBrowserContextMenu(QWebEnginePage& page, const QWebEngineContextMenuRequest& request,
                                QWidget* parent);

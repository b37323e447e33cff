/*
 * Builds the menu by walking a fixed table in order: the request decides which rows appear and
 * which are enabled, and a chosen item triggers its action on the page. The request is read only
 * during building; the items' handlers keep just the page and the action.
 */
#include "BrowserContextMenu.h"

#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <array>

#include "CommandIds.h"
#include "ResourceText.h"

namespace {

using EditFlag = QWebEngineContextMenuRequest::EditFlag;
using EditFlags = QWebEngineContextMenuRequest::EditFlags;

struct MenuEntry {
  UINT textId;
  QWebEnginePage::WebAction action;
  EditFlags enabledBy;  // none: enabled whenever it is shown
  bool onLinkOnly;
  bool startsGroup;  // a separator comes before it
};

const std::array<MenuEntry, 5> kMenuEntries = {{
    {AFX_IDS_BROWSER_CUT, QWebEnginePage::Cut, EditFlag::CanCut, false, false},
    {AFX_IDS_BROWSER_COPY, QWebEnginePage::Copy, EditFlag::CanCopy, false, false},
    {AFX_IDS_BROWSER_PASTE, QWebEnginePage::Paste, EditFlag::CanPaste, false, false},
    {AFX_IDS_BROWSER_SELECT_ALL, QWebEnginePage::SelectAll, EditFlag::CanSelectAll, false, true},
    {AFX_IDS_BROWSER_COPY_LINK, QWebEnginePage::CopyLinkToClipboard, {}, true, true},
}};

bool IsShown(const MenuEntry& entry, const QWebEngineContextMenuRequest& request) {
  return !entry.onLinkOnly || !request.linkUrl().isEmpty();
}

bool IsEnabled(const MenuEntry& entry, const QWebEngineContextMenuRequest& request) {
  // An empty enabledBy masks to zero and so equals itself, whatever the edit flags are.
  return (request.editFlags() & entry.enabledBy) == entry.enabledBy;
}

}  // namespace

QMenu* CreateBrowserContextMenu(QWebEnginePage& page, const QWebEngineContextMenuRequest& request,
                                QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const MenuEntry& entry : kMenuEntries) {
    if (!IsShown(entry, request)) {
      continue;
    }
    // Comes after the shown check, so a skipped link row leaves no separator at the menu's end.
    if (entry.startsGroup) {
      menu->addSeparator();
    }
    QAction* item = menu->addAction(AfxLoadText(entry.textId));
    item->setEnabled(IsEnabled(entry, request));
    const QWebEnginePage::WebAction action = entry.action;
    // With the page as context object, Qt drops the connection when the page is destroyed, so the
    // captured reference is not used afterwards.
    QObject::connect(item, &QAction::triggered, &page,
                     [&page, action] { page.triggerAction(action); });
  }
  return menu;
}

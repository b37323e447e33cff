/*
 * Builds a Qt menu bar from a menu resource, one menu for each pop-up, with items that post
 * WM_COMMAND instead of calling handlers.
 */
#include "MenuBar.h"

#include <QMenuBar>

#include "core/MessageCore.h"
#include "core/Messages.h"

#include "qt/WindowHolding.h"

namespace {

// "Copy\tCtrl+C" gives "Copy"; text without a tab stays whole.
QString MenuText(std::string_view text) {
  const QString full = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return full.section('\t', 0, 0);  // the shortcut text after the tab is the accelerator's
}

}  // namespace

QMenuBar* CreateMenuBar(const MenuResource& menu) {
  auto* bar = new QMenuBar;
  for (const MenuPopup& popup : menu.popups) {
    QMenu* qmenu = bar->addMenu(MenuText(popup.text));
    for (const MenuItem& item : popup.items) {
      const UINT command = item.command;
      // The window is looked up at each trigger, as the bar has no parent yet when it is built
      // here.
      QObject::connect(
          qmenu->addAction(MenuText(item.text)), &QAction::triggered, bar,
          [bar, command] { PostMessageA(HandleOfWindowHolding(bar), WM_COMMAND, command, 0); });
    }
  }
  return bar;
}

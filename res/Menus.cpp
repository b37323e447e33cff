#include "CommandIds.h"
#include "ResourceTables.h"
#include "resource.h"

namespace {

// The main frame's menu. The frame is created without a menu bar, so it is
// never shown, but the framework needs it to create the frame.
constexpr MenuItem kMainFrameMenuItems[] = {
    {"인쇄(&P)...\tCtrl+P", ID_FILE_PRINT},
    {"인쇄 설정(&R)...", ID_FILE_PRINT_SETUP},
    {"브라우져 종료(&X)", ID_APP_EXIT},
};

constexpr MenuPopup kMainFramePopups[] = {
    {"메뉴", kMainFrameMenuItems},
};

constexpr MenuResource kMenus[] = {
    {IDR_MAINFRAME, kMainFramePopups},
};

}  // namespace

std::span<const MenuResource> resource_script::Menus() { return kMenus; }

// The resources of the framework tests' own small application.
#include <array>

#include "CommandIds.h"
#include "Resources.h"
#include "TestClasses.h"
#include "core/VirtualKeys.h"

namespace {

// The first string is seven fields split by newlines; the empty ones must stay, since a field is
// known by its position.
constexpr std::array kStrings = {
    StringResource{kTestResourceId, "Tester\n\nTestDoc\n\n\nTester.Document\nTest Document"},
    StringResource{AFX_IDS_APP_TITLE, "Tester"},
    StringResource{AFX_IDS_OPENFILE, "열기"},
    StringResource{AFX_IDS_ALLFILTER, "모든 파일 (*.*)"},
    StringResource{AFX_IDS_UNTITLED, "제목 없음"},
    StringResource{AFX_IDP_FAILED_TO_CREATE_DOC, "빈 문서를 만들지 못했습니다."},
    StringResource{AFX_IDP_FILE_NOT_FOUND, "not found: %1"},
    StringResource{AFX_IDP_FILE_ACCESS_DENIED, "access denied: %1"},
    StringResource{AFX_IDP_FILE_BAD_PATH, "bad path: %1"},
    StringResource{AFX_IDP_FILE_INVALID_FILE, "invalid file: %1"},
    StringResource{AFX_IDP_FAILED_TO_OPEN_DOC, "failed to open: %1"},
};

// Modifiers must match exactly: F6 and Shift+F6 have rows of their own, while Ctrl+F6 has none and
// reaches the view as an ordinary key.
constexpr std::array kAccelerators = {
    ACCEL{FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},  ACCEL{FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
    ACCEL{FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO}, ACCEL{FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
    ACCEL{FVIRTKEY, VK_F6, ID_NEXT_PANE},          ACCEL{FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
};
// The same id names the string, the accelerators and the menu, so the three must change together.
constexpr std::array kAcceleratorTables = {AcceleratorResource{kTestResourceId, kAccelerators}};

constexpr std::array kMenuItems = {MenuItem{"&Exit", ID_APP_EXIT}};
constexpr std::array kPopups = {MenuPopup{"&Menu", kMenuItems}};
constexpr std::array kMenus = {MenuResource{kTestResourceId, kPopups}};

constexpr VersionBlock kVersion = {{1, 0, 0, 0}, {1, 0, 0, 0}, 0, 4, 1, 0x0409, 1200, {}};

// Initialised by position, so the empty braces must keep the fourth place.
const ResourceModule kModule = {kStrings, kAcceleratorTables, kMenus, {}, kVersion, "en_US"};

}  // namespace

// The module has static storage, so the reference stays valid for the whole run.
const ResourceModule& TestResourceModule() { return kModule; }

#include "CommandIds.h"
#include "ResourceTables.h"
#include "core/VirtualKeys.h"
#include "resource.h"

namespace {

constexpr std::uint8_t kCtrl = FVIRTKEY | FCONTROL;
constexpr std::uint8_t kShift = FVIRTKEY | FSHIFT;
constexpr std::uint8_t kAlt = FVIRTKEY | FALT;

// The main frame's keys. They are applied before the page sees a key, so the
// file commands re-request the payment page and the edit keys go to the
// browser's own commands. No key issues the exit command: only the launcher
// ends the program that way.
constexpr ACCEL kMainFrameKeys[] = {
    {kCtrl, 'N', ID_FILE_NEW},           // re-initialises the document: the page again
    {kCtrl, 'O', ID_FILE_OPEN},          // the open dialog, then the page again
    {kCtrl, 'S', ID_FILE_SAVE},          // the framework's document save
    {kCtrl, 'Z', ID_EDIT_UNDO},          // no handler: the key is consumed
    {kCtrl, 'X', ID_EDIT_CUT},           // the browser's cut
    {kCtrl, 'C', ID_EDIT_COPY},          // the browser's copy
    {kCtrl, 'V', ID_EDIT_PASTE},         // the browser's paste
    {kAlt, VK_BACK, ID_EDIT_UNDO},       // consumed, as Ctrl+Z
    {kShift, VK_DELETE, ID_EDIT_CUT},    // cut, as Ctrl+X
    {kCtrl, VK_INSERT, ID_EDIT_COPY},    // copy, as Ctrl+C
    {kShift, VK_INSERT, ID_EDIT_PASTE},  // paste, as Ctrl+V
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},     // consumed: the view has no panes
    {kShift, VK_F6, ID_PREV_PANE},       // consumed
};

constexpr AcceleratorResource kAcceleratorTables[] = {
    {IDR_MAINFRAME, kMainFrameKeys},
};

}  // namespace

std::span<const AcceleratorResource> resource_script::AcceleratorTables() {
  return kAcceleratorTables;
}

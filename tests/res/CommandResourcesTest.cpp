/*
 * Checks the main frame's accelerator table and menu as the resource script holds them, without
 * creating a window. Both are looked up under IDR_MAINFRAME and their command ids compared with
 * one fixed list, so a command new to either table must also join that list. The accelerator tests
 * share a lookup that turns an absent table into an empty span.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "CommandIds.h"
#include "ResourceScriptTables.h"
#include "resource.h"

namespace {

// Commands the framework knows; a key or menu item with another id would do
// nothing at all.
constexpr UINT kFrameworkCommands[] = {
    ID_FILE_NEW,     ID_FILE_OPEN,        ID_FILE_CLOSE, ID_FILE_SAVE,
    ID_FILE_SAVE_AS, ID_FILE_PRINT_SETUP, ID_FILE_PRINT, ID_FILE_MRU_FILE1,
    ID_EDIT_COPY,    ID_EDIT_CUT,         ID_EDIT_PASTE, ID_EDIT_UNDO,
    ID_APP_ABOUT,    ID_APP_EXIT,         ID_NEXT_PANE,  ID_PREV_PANE,
};

bool IsFrameworkCommand(UINT id) {
  return std::ranges::find(kFrameworkCommands, id) != std::ranges::end(kFrameworkCommands);
}

// Flag bits outside this mask make an accelerator entry fail.
constexpr std::uint8_t kKnownFlags = FVIRTKEY | FSHIFT | FCONTROL | FALT;

std::span<const ACCEL> MainFrameKeys() {
  const AcceleratorResource* table =
      ScriptEntry(resource_script::Module().accelerators, IDR_MAINFRAME);
  return table == nullptr ? std::span<const ACCEL>{} : table->entries;
}

// The emptiness check comes first because a loop over an empty span would pass without testing
// anything.
TEST(MainFrameAccelerators, AreVirtualKeysIssuingFrameworkCommands) {
  ASSERT_FALSE(MainFrameKeys().empty());
  for (const ACCEL& a : MainFrameKeys()) {
    EXPECT_TRUE(IsFrameworkCommand(a.cmd)) << "key " << a.key << " command " << a.cmd;
    EXPECT_TRUE((a.fVirt & FVIRTKEY) != 0) << "key " << a.key;
    EXPECT_EQ(a.fVirt & ~kKnownFlags, 0) << "key " << a.key;
  }
}

TEST(MainFrameAccelerators, GiveEachKeyChordOneCommand) {
  // A chord is the flags together with the key, so one key with and without FCONTROL counts as
  // two.
  std::set<std::pair<std::uint8_t, std::uint16_t>> chords;
  for (const ACCEL& a : MainFrameKeys()) {
    EXPECT_TRUE(chords.emplace(a.fVirt, a.key).second)
        << "key " << a.key << " with flags " << int{a.fVirt} << " appears twice";
  }
}

// Only the launcher ends the program with the exit command; no key may.
TEST(MainFrameAccelerators, NeverIssueExit) {
  // ID_APP_EXIT is in kFrameworkCommands, so the command check above would accept it on a key.
  for (const ACCEL& a : MainFrameKeys()) {
    EXPECT_NE(a.cmd, ID_APP_EXIT) << "key " << a.key;
  }
}

// The framework cannot create the main frame without its menu.
TEST(MainFrameMenu, ExistsWithFrameworkCommands) {
  const MenuResource* menu = ScriptEntry(resource_script::Module().menus, IDR_MAINFRAME);
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->popups.empty());
  for (const MenuPopup& popup : menu->popups) {
    EXPECT_FALSE(popup.items.empty());
    for (const MenuItem& item : popup.items) {
      EXPECT_TRUE(IsFrameworkCommand(item.command)) << "command " << item.command;
    }
  }
}

}  // namespace

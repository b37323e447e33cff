#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/WindowTypes.h"

// The program's resources as data. The program hands the framework one
// ResourceModule (its resource script); the framework finds everything it
// loads by id there. Texts are UTF-8, the 8-bit code page of this platform.

// Accelerator flags.
constexpr std::uint8_t FVIRTKEY = 0x01;
constexpr std::uint8_t FSHIFT = 0x04;
constexpr std::uint8_t FCONTROL = 0x08;
constexpr std::uint8_t FALT = 0x10;

struct ACCEL {
  std::uint8_t fVirt;  // FVIRTKEY with any of FSHIFT, FCONTROL, FALT
  std::uint16_t key;   // a virtual-key code
  std::uint16_t cmd;   // the command id it issues
};

struct AcceleratorResource {
  UINT id;
  std::span<const ACCEL> entries;
};

struct MenuItem {
  std::string_view text;  // "&" marks the mnemonic, "\t" precedes the shortcut text
  UINT command;
};

struct MenuPopup {
  std::string_view text;
  std::span<const MenuItem> items;
};

struct MenuResource {
  UINT id;
  std::span<const MenuPopup> popups;
};

struct StringResource {
  UINT id;
  std::string_view text;
};

// One image file per size, as paths in the Qt resource system (":/...").
struct IconResource {
  UINT id;
  std::span<const std::string_view> images;
};

struct VersionString {
  std::string_view key;
  std::string_view value;
};

struct VersionBlock {
  std::array<std::uint16_t, 4> fileVersion;
  std::array<std::uint16_t, 4> productVersion;
  DWORD fileFlags;
  DWORD fileOS;
  DWORD fileType;
  std::uint16_t language;  // 0x0412: Korean
  std::uint16_t codePage;  // 1200: UTF-16
  std::span<const VersionString> strings;
};

struct ResourceModule {
  std::span<const StringResource> strings;
  std::span<const AcceleratorResource> accelerators;
  std::span<const MenuResource> menus;
  std::span<const IconResource> icons;
  const VersionBlock& version;
  // The language the resources are written in, as a locale name
  // ("language_TERRITORY"): the language of everything the program shows.
  std::string_view locale;
};

// The program hands over its resources before the framework's entry code
// runs, which needs their language and the program's name (the application
// object's constructor is the place); until then every lookup finds nothing.
void AfxSetResourceModule(const ResourceModule& module);
const ResourceModule& AfxGetResourceModule();

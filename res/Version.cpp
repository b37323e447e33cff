#include "ResourceTables.h"

// The original program also carried a manifest asking to run without
// elevation and declaring DPI awareness. Here a program always runs with the
// rights of the user who starts it, and Qt's high-DPI support scales the
// window, so that manifest has no data on this platform.

namespace {

constexpr VersionString kVersionStrings[] = {
    {"Comments", ""},
    {"CompanyName", "Quorvel developers"},
    {"FileDescription", "Quorvel(post,size)"},
    {"FileVersion", "06.11.27"},
    {"InternalName", "Quorvel"},
    {"LegalCopyright", "Copyright (C) Quorvel developers"},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Quorvel.EXE"},
    {"PrivateBuild", ""},
    {"ProductName", "Quorvel 응용 프로그램"},
    {"ProductVersion", "06.11.27"},
    {"SpecialBuild", ""},
};

constexpr DWORD kFileOsWin32 = 4;
constexpr DWORD kFileTypeApplication = 1;
constexpr std::uint16_t kLanguageKorean = 0x0412;
constexpr std::uint16_t kCodePageUtf16 = 1200;

constexpr VersionBlock kVersion{
    .fileVersion = {6, 7, 0, 2},
    .productVersion = {6, 7, 0, 2},
    .fileFlags = 0,
    .fileOS = kFileOsWin32,
    .fileType = kFileTypeApplication,
    .language = kLanguageKorean,
    .codePage = kCodePageUtf16,
    .strings = kVersionStrings,
};

}  // namespace

const VersionBlock& resource_script::Version() { return kVersion; }

#include "ResourceTables.h"
#include "resource.h"

namespace {

// Paths in the Qt resources that res/CMakeLists.txt compiles in. The 16 and
// 32 pixel images have 16 colours, as the window class icon always had; the
// larger ones serve window managers' task switchers. The 256 pixel image is
// the installed theme's only (see res/CMakeLists.txt).
constexpr std::string_view kProgramImages[] = {
    ":/quorvel/icons/quorvel-16.png",  ":/quorvel/icons/quorvel-32.png",
    ":/quorvel/icons/quorvel-48.png",  ":/quorvel/icons/quorvel-64.png",
    ":/quorvel/icons/quorvel-128.png",
};

constexpr std::string_view kDocumentImages[] = {
    ":/quorvel/icons/document-16.png",
    ":/quorvel/icons/document-32.png",
};

constexpr IconResource kIcons[] = {
    {IDR_MAINFRAME, kProgramImages},
    {IDR_QUORVELTYPE, kDocumentImages},
};

}  // namespace

std::span<const IconResource> resource_script::Icons() { return kIcons; }

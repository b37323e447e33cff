#include "ResourceTables.h"

// Every resource here is Korean (language 1042, the version block's
// 0x0412): the program shows Korean on any desktop, Qt's texts and the
// browser engine's pages included.
std::string_view resource_script::Locale() { return "ko_KR"; }

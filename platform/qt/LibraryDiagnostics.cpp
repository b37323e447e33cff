#include "LibraryDiagnostics.h"

#include <QLoggingCategory>
#include <cstdlib>
#include <string_view>

void SetUpLibraryDiagnostics() {
  const char* asked = std::getenv(kDiagnosticsVariable);
  if (asked == nullptr || std::string_view(asked) != "1") {
    QLoggingCategory::setFilterRules(
        QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
  }
}

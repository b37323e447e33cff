/*
 * Turns the libraries' log categories off by wildcard rules unless the variable is exactly "1":
 * unset, "0" or "true" leave them silenced.
 */
#include "LibraryDiagnostics.h"

#include <QLoggingCategory>
#include <cstdlib>
#include <string_view>

bool LibraryDiagnosticsAsked() {
  const char* asked = std::getenv(kDiagnosticsVariable);
  return asked != nullptr && std::string_view(asked) == "1";
}

void SetUpLibraryDiagnostics() {
  if (!LibraryDiagnosticsAsked()) {
    QLoggingCategory::setFilterRules(
        QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
  }
}

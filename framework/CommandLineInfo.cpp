#include "CommandLineInfo.h"

#include <string_view>

// The framework knows only its DDE flag; every other flag, the program's
// /name=value options among them, means nothing to it. The first argument
// that is no flag names the document to open; later ones are ignored.
void CCommandLineInfo::ParseParam(const char* param, BOOL isFlag, BOOL /*isLast*/) {
  const std::string_view text(param);
  if (isFlag != FALSE) {
    if (text == "dde") {
      m_nShellCommand = FileDDE;
    }
    return;
  }
  if (m_strFileName.empty() && m_nShellCommand == FileNew) {
    m_strFileName = text;
    m_nShellCommand = FileOpen;
  }
}

/*
 * Formats a string resource and shows it in a box with only an OK button.
 */
#include "MessageBoxes.h"

#include <string>

#include "ResourceLookup.h"
#include "WinApp.h"
#include "Wnd.h"
#include "qt/MessageBox.h"

int AfxMessageBox(UINT promptId, const char* argument) {
  const std::string text =
      AfxFormatString1(AfxLoadString(promptId), argument != nullptr ? argument : "");
  // Before a main window exists, the box gets 0 as its owner.
  const CWnd* mainWnd = AfxGetMainWnd();
  return MessageBoxA(mainWnd != nullptr ? mainWnd->GetSafeHwnd() : 0, text.c_str(),
                     AfxGetAppName().c_str(), MB_OK);
}

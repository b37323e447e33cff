#include "QuorvelApp.h"

#include <iostream>

#include "CommandIds.h"
#include "ControlContainer.h"
#include "DocTemplate.h"
#include "LaunchRequest.h"
#include "MainFrame.h"
#include "QuorvelDoc.h"
#include "QuorvelView.h"
#include "ReadySignal.h"
#include "ResourceModule.h"
#include "Usage.h"
#include "core/TimingMarks.h"
#include "core/WindowConstants.h"
#include "resource.h"

namespace {

// From here on the launcher can reach both windows: it is told which they are.
void SignalWindowsReady(const CFrameWnd& frame) {
  const CView* view = frame.GetActiveView();
  SignalReady(frame.GetSafeHwnd(), view != nullptr ? view->GetSafeHwnd() : 0);
}

}  // namespace

const ClassDefinition<CQuorvelApp> CQuorvelApp::definition{
    .name = "CQuorvelApp",
    .entries = {HandleCommand<&CWinApp::OnFileNew>(ID_FILE_NEW),
                HandleCommand<&CWinApp::OnFileOpen>(ID_FILE_OPEN),
                HandleCommand<&CWinApp::OnFilePrintSetup>(ID_FILE_PRINT_SETUP)},
};

// The framework's entry code reads the resources' language and the program's
// name before InitInstance: they are handed over as the application starts.
CQuorvelApp::CQuorvelApp() { AfxSetResourceModule(resource_script::Module()); }

CQuorvelApp theApp;

// Asked for its usage, the program prints it and ends before any window.
BOOL CQuorvelApp::InitApplication() {
  if (AsksForUsage(m_lpCmdLine.c_str())) {
    std::cout << kUsage;
    return FALSE;
  }
  return TRUE;
}

BOOL CQuorvelApp::InitInstance() {
  AfxEnableControlContainer();
  SetRegistryKey("Local AppWizard-Generated Applications");
  LoadStdProfileSettings(4);
  BuildLaunchRequest(m_lpCmdLine.c_str());

  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS<CQuorvelDoc>(),
                                        RUNTIME_CLASS<CMainFrame>(),
                                        RUNTIME_CLASS<CQuorvelView>()));

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (ProcessShellCommand(cmdInfo) == FALSE) {
    return FALSE;
  }

  // A DDE start succeeds without a main window: there is nothing to show,
  // and the program ends at once.
  if (m_pMainWnd == nullptr) {
    PostQuitMessage(0);
    return TRUE;
  }
  m_pMainWnd->ShowWindow(SW_SHOW);
  TimingMark("window-shown");
  m_pMainWnd->UpdateWindow();
  SignalWindowsReady(*static_cast<CFrameWnd*>(m_pMainWnd));
  return TRUE;
}

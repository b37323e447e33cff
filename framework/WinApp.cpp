/*
 * Implements the application object's life: its constructor registers it in g_app, start-up loads
 * the profile and opens documents through the templates, and Run pumps messages and ends in
 * ExitInstance, which saves the settings. The registry key and the application's name must be set
 * before LoadStdProfileSettings, which builds the profile from both. Opening uses the first
 * template added, while closing goes through all of them.
 */
#include "WinApp.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QWidget>

#include "AppMain.h"
#include "CommandIds.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FileDialog.h"
#include "FrameWnd.h"
#include "ResourceLookup.h"
#include "core/ArgumentSplitter.h"
#include "qt/ModalDialog.h"
#include "qt/Windows.h"

namespace {

CWinApp* g_app = nullptr;

constexpr const char* kSettingsSection = "Settings";
constexpr const char* kPreviewPagesEntry = "PreviewPages";

}  // namespace

const ClassDefinition<CWinApp> CWinApp::definition{
    .name = "CWinApp",
    .entries = {HandleCommand<&CWinApp::OnAppExit>(ID_APP_EXIT)},
};

CWinApp* AfxGetApp() { return g_app; }

std::string AfxGetAppName() { return g_app != nullptr ? g_app->AppName() : std::string(); }

CWnd* AfxGetMainWnd() { return g_app != nullptr ? g_app->m_pMainWnd : nullptr; }

// The global application object is constructed before anything else runs:
// it only remembers itself and its name here.
CWinApp::CWinApp(const char* appName)
    : m_nCmdShow(SW_SHOWNORMAL), m_appName(appName != nullptr ? appName : "") {
  g_app = this;
}

CWinApp::~CWinApp() {
  // A later application object may have taken the place; then its registration must stay.
  if (g_app == this) {
    g_app = nullptr;
  }
}

void CWinApp::SetCommandLine(std::string commandLine) { m_commandLine = std::move(commandLine); }

void CWinApp::SetAppNameFromResources() {
  // A name given to the constructor wins over the resource string.
  if (m_appName.empty()) {
    m_appName = AfxLoadString(AFX_IDS_APP_TITLE);
  }
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  return CWnd::WalkPreTranslateTree(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : 0, pMsg)
             ? TRUE
             : FALSE;
}

// Without LoadStdProfileSettings there is no profile and nothing is saved. A preview page count of
// zero is not written, so a stored count stays as it was.
int CWinApp::ExitInstance() {
  if (m_profile) {
    if (m_recentFiles) {
      m_recentFiles->WriteList(*m_profile);
    }
    if (m_nNumPreviewPages != 0) {
      m_profile->WriteInt(kSettingsSection, kPreviewPagesEntry, m_nNumPreviewPages);
    }
    m_profile->Flush();
  }
  return m_exitCode;
}

void CWinApp::SetRegistryKey(const char* key) { m_registryKey = key; }

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles) {
  m_profile = std::make_unique<Profile>(m_registryKey, AfxGetAppName());
  // With a maximum of 0 no list is made: AddToRecentFileList then does nothing, and the stored
  // entries are neither read nor rewritten.
  if (maxRecentFiles != 0) {
    m_recentFiles = std::make_unique<RecentFileList>(maxRecentFiles);
    m_recentFiles->ReadList(*m_profile);
  }
  m_nNumPreviewPages = m_profile->GetInt(kSettingsSection, kPreviewPagesEntry, 0);
}

const std::vector<std::string>& CWinApp::RecentFiles() const {
  // Static because the caller gets a reference, which must stay valid after the return.
  static const std::vector<std::string> none;
  return m_recentFiles ? m_recentFiles->Entries() : none;
}

void CWinApp::AddToRecentFileList(const std::string& path) {
  if (m_recentFiles) {
    m_recentFiles->Add(path);
  }
}

// Takes ownership: the template must come from new and is deleted with the application.
void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) { m_templates.emplace_back(docTemplate); }

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
  const std::vector<std::string> arguments = SplitCommandLine(m_commandLine);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // One leading '/' or '-' is taken off and reported as the flag: "/p" then "a.txt" arrive as
    // ("p", TRUE, FALSE) and ("a.txt", FALSE, TRUE). An absolute path such as "/home/a.txt"
    // therefore counts as a flag too.
    const bool isFlag = !argument.empty() && (argument[0] == '/' || argument[0] == '-');
    const BOOL isLast = i + 1 == arguments.size() ? TRUE : FALSE;
    info.ParseParam(argument.c_str() + (isFlag ? 1 : 0), isFlag ? TRUE : FALSE, isLast);
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      OnFileNew();
      // OnFileNew returns nothing, so a main window's existence tells whether the start succeeded.
      return m_pMainWnd != nullptr ? TRUE : FALSE;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr ? TRUE : FALSE;
    case CCommandLineInfo::FileDDE:
      // A DDE start waits for its commands hidden, without a window of its own.
      m_nCmdShow = SW_HIDE;
      return TRUE;
    case CCommandLineInfo::FileNothing:
      return TRUE;
  }
  return FALSE;
}

// A null path asks the template for a new document. Otherwise the full path is compared with the
// open document's, so that a relative spelling of the same file finds it instead of loading it
// again.
CDocument* CWinApp::OpenDocumentFile(const char* path) {
  if (m_templates.empty()) {
    return nullptr;
  }
  CDocTemplate& docTemplate = *m_templates.front();
  CDocument* open = docTemplate.GetOpenDocument();
  if (path != nullptr && open != nullptr && open->GetPathName() == AfxFullPath(path)) {
    // The document is already open: bring its window to the front.
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) {
      frame->ActivateFrame();
    }
    return open;
  }
  return docTemplate.OpenDocumentFile(path);
}

void CWinApp::CloseAllDocuments(BOOL endSession) {
  for (const auto& docTemplate : m_templates) {
    docTemplate->CloseAllDocuments(endSession);
  }
}

void CWinApp::EndSession() {
  CloseAllDocuments(TRUE);
  // Ends the message loop, after which Run goes on to ExitInstance and the profile is still saved.
  PostQuitMessage(0);
}

void CWinApp::OnFileNew() {
  if (!m_templates.empty()) {
    m_templates.front()->OpenDocumentFile(nullptr);
  }
}

void CWinApp::OnFileOpen() {
  if (const std::optional<std::string> path = AfxPromptOpenFileName(m_pMainWnd)) {
    OpenDocumentFile(path->c_str());
  }
}

// Made on first use and then shared, so choices from print setup last until ReleasePrinter; the
// next call makes a fresh printer. References handed out earlier end with the release.
QPrinter& CWinApp::Printer() {
  if (!m_printer) {
    // At the printer's own resolution: a page printed at the screen's would
    // reach paper as a blurred picture.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  }
  return *m_printer;
}

void CWinApp::ReleasePrinter() { m_printer.reset(); }

void CWinApp::OnFilePrintSetup() {
  ModalDialog<QPageSetupDialog> dialog(&Printer(),
                                       m_pMainWnd != nullptr ? m_pMainWnd->GetWidget() : nullptr);
  dialog.Exec();
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd != nullptr) {
    m_pMainWnd->SendMessage(WM_CLOSE);
  }
}

int CWinApp::Run() {
  // Stored before ExitInstance runs, since that returns m_exitCode.
  m_exitCode = AfxPumpMessages();
  return ExitInstance();
}

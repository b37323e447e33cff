#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CmdTarget.h"
#include "CommandLineInfo.h"
#include "Profile.h"
#include "RecentFileList.h"

class CDocTemplate;
class CDocument;
class CWnd;
class QPrinter;

// The application: one global object of a class derived from this one. Its
// InitInstance starts the program, the message loop runs it, and ExitInstance
// ends it, saving the profile.
class CWinApp : public FrameworkClass<CWinApp, CCmdTarget> {
 public:
  static const ClassDefinition<CWinApp> definition;

  // Without a name the application is named by its string resource.
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  // Before the window system is reached: FALSE ends the program there,
  // having shown nothing, with ExitInstance's status.
  virtual BOOL InitApplication();
  virtual BOOL InitInstance();
  // Runs the message loop; returns the exit code of ExitInstance.
  virtual int Run();
  virtual int ExitInstance();
  // Offered each message before it is dispatched.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  void SetRegistryKey(const char* key);
  void LoadStdProfileSettings(UINT maxRecentFiles = 4);
  void AddDocTemplate(CDocTemplate* docTemplate);
  void ParseCommandLine(CCommandLineInfo& info);
  BOOL ProcessShellCommand(CCommandLineInfo& info);
  virtual CDocument* OpenDocumentFile(const char* path);
  void AddToRecentFileList(const std::string& path);
  const std::vector<std::string>& RecentFiles() const;
  // Closes every document and its windows, asking nothing.
  void CloseAllDocuments(BOOL endSession);
  // The desktop session is ending: close the documents and leave through
  // the normal exit processing, without asking the windows to close.
  void EndSession();

  void OnFileNew();
  void OnFileOpen();
  void OnFilePrintSetup();
  void OnAppExit();

  // The printer that print setup chose and printing uses.
  QPrinter& Printer();
  void ReleasePrinter();

  // The command line after the program's name, as the platform gives it:
  // a read-only view of the text that SetCommandLine keeps.
  const std::string& m_lpCmdLine = m_commandLine;
  int m_nCmdShow;
  CWnd* m_pMainWnd = nullptr;
  UINT m_nNumPreviewPages = 0;

  // Keeps what the framework's entry code sets up for the application.
  void SetCommandLine(std::string commandLine);
  void SetAppNameFromResources();
  // Empty until the application is named.
  const std::string& AppName() const { return m_appName; }

 private:
  int m_exitCode = 0;
  std::string m_commandLine;
  std::string m_appName;
  std::string m_registryKey;
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::unique_ptr<Profile> m_profile;
  std::unique_ptr<RecentFileList> m_recentFiles;
  std::unique_ptr<QPrinter> m_printer;
};

CWinApp* AfxGetApp();
std::string AfxGetAppName();
CWnd* AfxGetMainWnd();

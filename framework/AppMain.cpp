#include "AppMain.h"

#include <QCoreApplication>
#include <chrono>
#include <memory>

#include "BrowsersFinishingPrints.h"
#include "ControlContainer.h"
#include "UiLanguage.h"
#include "WinApp.h"
#include "WindowSystem.h"
#include "Wnd.h"
#include "core/MessageCore.h"
#include "core/RawCommandLine.h"
#include "core/TimingMarks.h"
#include "qt-x11/FixedSizeHints.h"
#include "qt-x11/ForeignEventGuard.h"
#include "qt-x11/PlatformAtoms.h"
#include "qt-x11/XcbTransportInstallation.h"
#include "qt/CertificateStore.h"
#include "qt/FontConfiguration.h"
#include "qt/LibraryDiagnostics.h"
#include "qt/LoadsAhead.h"
#include "qt/MessagePump.h"
#include "qt/OwnWindows.h"
#include "qt/PlatformApplication.h"
#include "qt/SessionEnd.h"
#include "qt/WindowAccessibility.h"

namespace {

MessagePump* g_pump = nullptr;

// How long the program's end waits for a receipt still being made into a
// PDF as its window went: the engine makes one in well under a second; this
// only bounds the wait for an engine that never hands it back.
constexpr std::chrono::seconds kPrintingPatience{20};

// Keys and posted messages alike pass the application's pre-translation;
// a key that nobody consumed is dispatched to its window, and then Qt
// delivers it to the widget that has the focus.
bool PreTranslate(const MSG& msg) {
  MSG copy = msg;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->PreTranslateMessage(&copy) != FALSE;
}

bool HandleKey(const MSG& msg) {
  if (PreTranslate(msg)) {
    return true;
  }
  DispatchMessageA(msg);
  return false;
}

// What is left when the loop has ended goes before Qt does, quietly: the
// windows and documents get no more messages, a receipt still being made
// is written, and nothing of Qt outlives it.
void AfxWinTerm(CWinApp& app) {
  if (app.m_pMainWnd != nullptr) {
    app.m_pMainWnd->DestroyWindow();
  }
  app.CloseAllDocuments(TRUE);
  // The windows go first, keeping any browser still making a PDF.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  AfxFinishPrinting(kPrintingPatience);
  app.ReleasePrinter();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int AfxPumpMessages() { return g_pump != nullptr ? g_pump->Run() : 0; }

MessageRouting::MessageRouting(PlatformApplication& qtApp)
    : m_qtApp(qtApp), m_pump(std::make_unique<MessagePump>(PreTranslate)) {
  g_pump = m_pump.get();
  m_qtApp.SetInputMessageHandler(HandleKey);
}

MessageRouting::~MessageRouting() {
  m_qtApp.SetInputMessageHandler({});
  g_pump = nullptr;
}

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    return 1;
  }
  SetUpLibraryDiagnostics();
  // Qt must not take the launcher's options for its own: it sees only the
  // program's name.
  app->SetCommandLine(JoinArguments(argc, argv));
  EraseArguments(argc, argv);
  if (app->InitApplication() == FALSE) {
    return app->ExitInstance();
  }
  if (!AfxConnectWindowSystem()) {
    return 1;
  }
  AfxPrepareControlHosting();
  // The environment is set: Qt's and the engine's variables are in.
  LoadsAhead loadsAhead({LoadFontConfiguration, CertificateStoreLoad()});
  int qtArgc = 1;
  PlatformApplication qtApp(qtArgc, argv);
  TimingMark("application");
  AfxUseResourceLanguage();
  // Answered while the engine starts: the platform's parts made after it
  // then find their atoms without waiting for the X server.
  const auto platformAtoms = PrefetchPlatformAtoms();
  // The engine's start is the first to ask for the font configuration, and
  // it sets a variable of the environment, which the store's opening reads.
  loadsAhead.Wait();
  AfxStartControlHosting();
  app->SetAppNameFromResources();

  const MessageRouting routing(qtApp);
  const auto transport = InstallXcbTransport();
  const auto foreignEvents = GuardAgainstForeignEvents(
      {.isTopLevel = IsOwnTopLevelWindow, .dragUnderWay = OwnDragUnderWay});
  const auto fixedSizeHints = KeepFixedSizeHints();
  const auto windowAccessibility = KeepWindowsAccessible();

  int exitCode = 0;
  if (app->InitInstance() == FALSE) {
    if (app->m_pMainWnd != nullptr) {
      app->m_pMainWnd->DestroyWindow();
    }
    app->ExitInstance();
    exitCode = 1;
  } else {
    // Watched from here on, once the browser engine has started.
    const SessionEndWatcher sessionEnd([app] { app->EndSession(); });
    exitCode = app->Run();
  }
  AfxWinTerm(*app);
  return exitCode;
}

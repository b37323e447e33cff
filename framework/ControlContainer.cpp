#include "ControlContainer.h"

#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>

#include "BrowserProfile.h"
#include "core/TimingMarks.h"
#include "qt/LibraryDiagnostics.h"
#include "qt/RenderingBackend.h"

namespace {

bool g_enabled = false;

constexpr char kEngineSwitchesVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// The engine reads its switches from the environment when it starts; any
// that the user gave stay.
void AddEngineSwitch(const QByteArray& engineSwitch) {
  QByteArray switches = qgetenv(kEngineSwitchesVariable);
  if (!switches.isEmpty()) {
    switches += ' ';
  }
  qputenv(kEngineSwitchesVariable, switches + engineSwitch);
}

}  // namespace

void AfxPrepareControlHosting() {
  // The engine's widgets share one OpenGL context with the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The engine's renderer sandbox cannot start as root; for every other user
  // it stays on.
  if (::geteuid() == 0) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  // The engine logs its own errors on standard error, in every process it
  // starts (a trust store it cannot write, a helper that went first at the
  // end): they stay off with the libraries' other diagnostics, all but its
  // fatal ones.
  if (!LibraryDiagnosticsAsked()) {
    AddEngineSwitch("--log-level=3");
  }
  // Drawn in software, the engine draws its pages in software too.
  if (SetUpRendering() == Rendering::Software) {
    AddEngineSwitch("--disable-gpu");
  }
  TimingMark("rendering-chosen");
}

void AfxStartControlHosting() { BrowserProfile(); }

void AfxEnableControlContainer() { g_enabled = true; }

bool AfxIsControlContainerEnabled() { return g_enabled; }

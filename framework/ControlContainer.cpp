#include "ControlContainer.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QtGlobal>

namespace {

bool g_enabled = false;

}  // namespace

void AfxPrepareControlHosting() {
  // The engine's widgets share one OpenGL context with the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The engine's renderer sandbox cannot start as root; for every other user
  // it stays on.
  if (::geteuid() == 0) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
}

void AfxEnableControlContainer() { g_enabled = true; }

bool AfxIsControlContainerEnabled() { return g_enabled; }

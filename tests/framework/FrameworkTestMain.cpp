// The framework tests run one application, as the program does: the Qt
// application (offscreen), the framework's message routing, and the test
// application object with its one document template.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "AppMain.h"
#include "DocTemplate.h"
#include "TestClasses.h"
#include "qt/PlatformApplication.h"

int main(int argc, char** argv) {
  AfxSetResourceModule(TestResourceModule());
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  int qtArgc = 1;
  PlatformApplication qtApp(qtArgc, argv);
  const MessageRouting routing(qtApp);
  theTestApp.SetAppNameFromResources();
  theTestApp.SetRegistryKey("Local AppWizard-Generated Applications");
  theTestApp.LoadStdProfileSettings(4);
  theTestApp.AddDocTemplate(new CSingleDocTemplate(kTestResourceId, RUNTIME_CLASS<TestDoc>(),
                                                   RUNTIME_CLASS<TestFrame>(),
                                                   RUNTIME_CLASS<TestView>()));
  return RUN_ALL_TESTS();
}

#include "BrowserProfile.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include "CommandIds.h"
#include "DownloadFolder.h"
#include "ResourceText.h"
#include "UiLanguage.h"
#include "core/TimingMarks.h"

namespace {

// The dialog runs an event loop of its own, in which the engine may drop
// the download. It offers the user's download folder, not the engine's
// guess, which falls back on the working directory.
void AskWhereToSave(QWebEngineDownloadRequest* request) {
  const QPointer<QWebEngineDownloadRequest> download(request);
  const QString path =
      QFileDialog::getSaveFileName(nullptr, AfxLoadText(AFX_IDS_SAVEFILE),
                                   DownloadFolder() + '/' + download->downloadFileName());
  if (download.isNull()) {
    return;
  }
  if (path.isEmpty()) {
    download->cancel();
    return;
  }
  const QFileInfo target(path);
  download->setDownloadDirectory(target.absolutePath());
  download->setDownloadFileName(target.fileName());
  download->accept();
}

}  // namespace

QWebEngineProfile& BrowserProfile() {
  // Parented to the application, so that it outlives every page.
  static auto* profile = [] {
    // The first profile starts the browser engine.
    TimingMark("engine-start");
    auto* offTheRecord = new QWebEngineProfile(QCoreApplication::instance());
    TimingMark("engine-started");
    // The engine sends no Accept-Language of its own, whatever its locale.
    offTheRecord->setHttpAcceptLanguage(AfxAcceptLanguage());
    QObject::connect(offTheRecord, &QWebEngineProfile::downloadRequested, offTheRecord,
                     &AskWhereToSave);
    return offTheRecord;
  }();
  return *profile;
}

#include "UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "EngineTexts.h"
#include "Resources.h"

namespace {

// Every Qt text the program can show is Qt's base module's: message boxes,
// the file dialogs (open, save, the download's), the print dialogs.
constexpr char kQtCatalogue[] = "qtbase";

QLocale ResourceLocale() {
  const std::string_view name = AfxGetResourceModule().locale;
  return QLocale(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

// Without the catalogue (Qt's translations not installed) Qt's texts stay
// in Qt's own language; everything else is unaffected.
void TranslateQtTexts(const QLocale& locale) {
  auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (translator->load(locale, kQtCatalogue, "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator.release());
  }
}

}  // namespace

void AfxUseResourceLanguage() {
  const QLocale locale = ResourceLocale();
  QLocale::setDefault(locale);
  TranslateQtTexts(locale);
  // Over Qt's catalogues, for the texts they lack; the application owns it.
  auto* engineTexts = new EngineTexts;
  engineTexts->setParent(QCoreApplication::instance());
  QCoreApplication::installTranslator(engineTexts);
}

QString AfxAcceptLanguage() {
  const QLocale locale;
  return locale.name().replace('_', '-') + ',' + QLocale::languageToCode(locale.language()) +
         ";q=0.9";
}

#include "Profile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Reading a profile creates it when it is missing, as the registry created
// its keys; a directory that cannot be written leaves it missing, which
// costs nothing.
void CreateEmpty(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    file.commit();
  }
}

QString Key(const std::string& section, const std::string& entry) {
  return QString::fromStdString(section) + '/' + QString::fromStdString(entry);
}

}  // namespace

Profile::Profile(const std::string& registryKey, const std::string& appName) {
  const QString directory = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QString path = directory + '/' + QString::fromStdString(registryKey) + '/' +
                       QString::fromStdString(appName) + ".conf";
  m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
  // QSettings reads the file here; a damaged or unreadable one must not be
  // replaced by what little could be read of it.
  m_readable = m_settings->status() == QSettings::NoError;
  if (m_readable && !QFileInfo::exists(path)) {
    CreateEmpty(path);
  }
}

Profile::~Profile() = default;

std::string Profile::FilePath() const { return m_settings->fileName().toStdString(); }

std::string Profile::GetString(const std::string& section, const std::string& entry,
                               const std::string& fallback) const {
  if (!m_readable) {
    return fallback;
  }
  const QVariant value = m_settings->value(Key(section, entry));
  return value.isValid() ? value.toString().toStdString() : fallback;
}

UINT Profile::GetInt(const std::string& section, const std::string& entry, UINT fallback) const {
  if (!m_readable) {
    return fallback;
  }
  bool ok = false;
  const uint value = m_settings->value(Key(section, entry)).toUInt(&ok);
  return ok ? value : fallback;
}

void Profile::WriteString(const std::string& section, const std::string& entry,
                          const std::string& value) {
  m_settings->setValue(Key(section, entry), QString::fromStdString(value));
}

void Profile::WriteInt(const std::string& section, const std::string& entry, UINT value) {
  m_settings->setValue(Key(section, entry), value);
}

void Profile::DeleteSection(const std::string& section) {
  m_settings->remove(QString::fromStdString(section));
}

bool Profile::Flush() {
  if (!m_readable) {
    return false;
  }
  // QSettings writes through a temporary file that replaces the profile only
  // once it is complete, so a crash or a full disk leaves the old one.
  m_settings->setAtomicSyncRequired(true);
  m_settings->sync();
  return m_settings->status() == QSettings::NoError;
}

#include "Profile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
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

// Text stays readable in the file; bytes that are not UTF-8 are kept as
// bytes, which a text value would turn into replacement characters.
QVariant StoredValue(const std::string& value) {
  const QByteArray bytes = QByteArray::fromStdString(value);
  return bytes.isValidUtf8() ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes);
}

// Only a regular file is read: the INI reader reads to the end, so a FIFO
// would hold the program's one thread until someone writes to it, and a
// device might never end.
std::unique_ptr<QSettings> OpenReadable(const QString& path) {
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) {
    return nullptr;
  }
  auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
  // QSettings reads the file here; a damaged or unreadable one must not be
  // replaced by what little could be read of it.
  if (settings->status() != QSettings::NoError) {
    return nullptr;
  }
  if (!info.exists()) {
    CreateEmpty(path);
  }
  return settings;
}

}  // namespace

Profile::Profile(const std::string& registryKey, const std::string& appName) {
  const QString directory = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QString path = directory + '/' + QString::fromStdString(registryKey) + '/' +
                       QString::fromStdString(appName) + ".conf";
  m_path = QFile::encodeName(path).toStdString();
  m_settings = OpenReadable(path);
}

Profile::~Profile() = default;

std::string Profile::GetString(const std::string& section, const std::string& entry,
                               const std::string& fallback) const {
  if (!m_settings) {
    return fallback;
  }
  const QVariant value = m_settings->value(Key(section, entry));
  return value.isValid() ? value.toByteArray().toStdString() : fallback;
}

UINT Profile::GetInt(const std::string& section, const std::string& entry, UINT fallback) const {
  if (!m_settings) {
    return fallback;
  }
  bool ok = false;
  const uint value = m_settings->value(Key(section, entry)).toUInt(&ok);
  return ok ? value : fallback;
}

void Profile::WriteString(const std::string& section, const std::string& entry,
                          const std::string& value) {
  if (m_settings) {
    m_settings->setValue(Key(section, entry), StoredValue(value));
  }
}

void Profile::WriteInt(const std::string& section, const std::string& entry, UINT value) {
  if (m_settings) {
    m_settings->setValue(Key(section, entry), value);
  }
}

void Profile::DeleteSection(const std::string& section) {
  if (m_settings) {
    m_settings->remove(QString::fromStdString(section));
  }
}

bool Profile::Flush() {
  if (!m_settings) {
    return false;
  }
  // QSettings writes through a temporary file that replaces the profile only
  // once it is complete, so a crash or a full disk leaves the old one.
  m_settings->setAtomicSyncRequired(true);
  m_settings->sync();
  return m_settings->status() == QSettings::NoError;
}

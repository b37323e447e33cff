/*
 * Finds the folder to offer for downloads by reading the user's user-dirs.dirs file line by line.
 * DownloadFolder supplies the text and the home path, FolderOfLine parses one line, and home is
 * the answer when no usable folder comes out.
 */
#include "DownloadFolder.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace {

constexpr QStringView kDownloadKey = u"XDG_DOWNLOAD_DIR";
constexpr QStringView kHome = u"$HOME";
constexpr QStringView kUnderHome = u"$HOME/";

QStringView SkipBlanks(QStringView text) {
  while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t')) {
    text = text.mid(1);
  }
  return text;
}

// The text between the quotes that start `quoted`, each backslash taking the
// character after it as it is, as the shell that may source the file reads it.
std::optional<QString> Unquoted(QStringView quoted) {
  if (!quoted.startsWith('"')) {
    return std::nullopt;
  }
  QString value;
  for (qsizetype i = 1; i < quoted.size(); ++i) {
    if (quoted[i] == '"') {
      return value;
    }
    // A backslash at the very end of the text has nothing to escape; the value then lacks its
    // closing quote and is rejected anyway.
    if (quoted[i] == '\\' && i + 1 < quoted.size()) {
      ++i;
    }
    value += quoted[i];
  }
  return std::nullopt;
}

std::optional<QString> FolderOfLine(QStringView line, const QString& home) {
  line = SkipBlanks(line);
  if (!line.startsWith(kDownloadKey)) {
    return std::nullopt;
  }
  line = SkipBlanks(line.mid(kDownloadKey.size()));
  // Also turns away longer names that merely begin with the key.
  if (!line.startsWith('=')) {
    return std::nullopt;
  }
  const std::optional<QString> value = Unquoted(SkipBlanks(line.mid(1)));
  if (!value) {
    return std::nullopt;
  }
  if (*value == kHome) {
    return home;
  }
  if (value->startsWith(kUnderHome)) {
    // Cutting only "$HOME" keeps the slash: with home "/home/u", "$HOME/Files" becomes
    // "/home/u/Files".
    return QDir::cleanPath(home + value->mid(kHome.size()));
  }
  if (value->startsWith('/')) {
    return QDir::cleanPath(*value);
  }
  return std::nullopt;
}

QString ConfigFolder() {
  const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
  // An unset, empty or relative XDG_CONFIG_HOME falls back to ~/.config.
  return QDir::isAbsolutePath(configured) ? configured : QDir::homePath() + "/.config";
}

}  // namespace

QString DownloadFolderNamedIn(const QString& userDirs, const QString& home) {
  QString folder;
  for (const QStringView line : QStringView(userDirs).split(u'\n')) {
    if (const std::optional<QString> named = FolderOfLine(line, home)) {
      folder = *named;
    }
  }
  return folder;
}

QString DownloadFolder() {
  QString home = QDir::homePath();
  QFile userDirs(ConfigFolder() + "/user-dirs.dirs");
  if (userDirs.open(QIODevice::ReadOnly)) {
    QString named = DownloadFolderNamedIn(QString::fromUtf8(userDirs.readAll()), home);
    // mkpath also succeeds when the folder already exists; if it cannot be made, home is used.
    if (!named.isEmpty() && QDir().mkpath(named)) {
      return named;
    }
  }
  return home;
}

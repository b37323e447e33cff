#pragma once

#include <memory>
#include <string>

#include "core/WindowTypes.h"

class QSettings;

// The application's profile: an INI file in the user's configuration
// directory (XDG_CONFIG_HOME), "<registry key>/<application name>.conf",
// created empty when it is first read.
// A profile that cannot be read (not a regular file, unreadable, damaged
// beyond what the INI reader takes) is left alone and costs its settings
// only: reads give the defaults and nothing is ever written over it.
class Profile {
 public:
  Profile(const std::string& registryKey, const std::string& appName);
  ~Profile();
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  // Values are byte strings, kept byte for byte: a path that is not UTF-8
  // names the same file when it is read back.
  std::string GetString(const std::string& section, const std::string& entry,
                        const std::string& fallback) const;
  UINT GetInt(const std::string& section, const std::string& entry, UINT fallback) const;
  void WriteString(const std::string& section, const std::string& entry, const std::string& value);
  void WriteInt(const std::string& section, const std::string& entry, UINT value);
  void DeleteSection(const std::string& section);

  // Writes the file, whole or not at all; false when it could not.
  bool Flush();

  std::string FilePath() const { return m_path; }

 private:
  std::string m_path;
  // Null when the profile could not be read.
  std::unique_ptr<QSettings> m_settings;
};

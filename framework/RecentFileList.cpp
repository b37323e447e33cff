/*
 * Keeps a bounded list of distinct paths in memory; ReadList fills it from a profile and WriteList
 * puts it back, both naming entries through EntryName.
 */
#include "RecentFileList.h"

#include <algorithm>

#include "Profile.h"

RecentFileList::RecentFileList(UINT size) : m_size(size) {}

std::string RecentFileList::EntryName(std::size_t index) {
  return "File" + std::to_string(index + 1);
}

void RecentFileList::Add(const std::string& path) {
  std::erase(m_entries, path);
  m_entries.insert(m_entries.begin(), path);
  if (m_entries.size() > m_size) {
    m_entries.resize(m_size);
  }
}

void RecentFileList::ReadList(const Profile& profile) {
  m_entries.clear();
  // Blanks and repeats are skipped: File1=a, File2 empty, File3=a, File4=b gives a, b, which
  // WriteList then numbers File1 and File2.
  for (std::size_t i = 0; i < m_size; ++i) {
    std::string path = profile.GetString(kSection, EntryName(i), "");
    if (!path.empty() && std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end()) {
      m_entries.push_back(std::move(path));
    }
  }
}

void RecentFileList::WriteList(Profile& profile) const {
  // Without this, a list that has shrunk would leave its old higher-numbered entries behind.
  profile.DeleteSection(kSection);
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    profile.WriteString(kSection, EntryName(i), m_entries[i]);
  }
}

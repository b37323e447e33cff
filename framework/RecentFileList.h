#pragma once

#include <string>
#include <vector>

#include "core/WindowTypes.h"

class Profile;

// The most recently opened documents, newest first, at most `size` of them,
// kept in the profile section "Recent File List" as File1, File2, ...
class RecentFileList {
 public:
  explicit RecentFileList(UINT size);

  // Puts the path at the top; a path already listed moves up.
  void Add(const std::string& path);
  const std::vector<std::string>& Entries() const { return m_entries; }

  void ReadList(const Profile& profile);
  // Rewrites the section: deleted, then the entries written again.
  void WriteList(Profile& profile) const;

  static constexpr const char* kSection = "Recent File List";

 private:
  static std::string EntryName(std::size_t index);

  UINT m_size;
  std::vector<std::string> m_entries;
};

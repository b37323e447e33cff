#pragma once

#include <cstdio>

// The stream a document serializes itself through: an open file, for
// loading or for storing.
class CArchive {
 public:
  enum Mode { load, store };
  CArchive(std::FILE* file, Mode mode) : m_file(file), m_mode(mode) {}

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }
  std::FILE* GetFile() const { return m_file; }

 private:
  std::FILE* m_file;
  Mode m_mode;
};

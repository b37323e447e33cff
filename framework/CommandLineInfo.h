#pragma once

#include <string>

#include "core/WindowTypes.h"

// What the framework makes of its command line: a new document, a document
// to open, or one of the few framework flags it knows.
class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen, FileDDE, FileNothing };

  CCommandLineInfo() = default;
  virtual ~CCommandLineInfo() = default;
  CCommandLineInfo(const CCommandLineInfo&) = delete;
  CCommandLineInfo& operator=(const CCommandLineInfo&) = delete;

  // One argument: a flag (without its "/" or "-") or anything else.
  virtual void ParseParam(const char* param, BOOL isFlag, BOOL isLast);

  ShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;
};

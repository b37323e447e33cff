#pragma once

#include <QtMessageHandler>

#include <string>

// Collects what Qt prints while it lives, including the debug output of Qt's
// xcb platform, which is where Qt reports X errors and client messages that it
// did not expect. One log at a time.
class QtMessageLog {
 public:
  QtMessageLog();
  ~QtMessageLog();
  QtMessageLog(const QtMessageLog&) = delete;
  QtMessageLog& operator=(const QtMessageLog&) = delete;
  QtMessageLog(QtMessageLog&&) = delete;
  QtMessageLog& operator=(QtMessageLog&&) = delete;

  [[nodiscard]] const std::string& Text() const { return m_text; }

 private:
  static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message);

  static QtMessageLog* s_current;
  std::string m_text;
  QtMessageHandler m_previous;
};

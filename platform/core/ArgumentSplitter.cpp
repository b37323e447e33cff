/*
 * Splits a command line in one pass from left to right. A single position moves through the text,
 * and the helpers that read blanks, backslashes and quotes each advance it past what they consume.
 */
#include "ArgumentSplitter.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

class Splitter {
 public:
  explicit Splitter(const std::string& text) : m_text(text) {}

  std::vector<std::string> Split() {
    while (SkipBlanks()) {
      m_arguments.push_back(ReadArgument());
    }
    return std::move(m_arguments);
  }

 private:
  bool SkipBlanks() {
    while (m_at < m_text.size() && IsBlank(m_text[m_at])) {
      ++m_at;
    }
    return m_at < m_text.size();
  }

  // Quotes can open and close within one argument, so a"b c"d gives ab cd. A pair of quotes alone
  // gives an empty argument, and an unclosed quote runs to the end of the text.
  std::string ReadArgument() {
    std::string argument;
    bool quoted = false;
    while (m_at < m_text.size() && (quoted || !IsBlank(m_text[m_at]))) {
      const char c = m_text[m_at];
      if (c == '\\') {
        ReadBackslashes(argument, quoted);
      } else if (c == '"') {
        ReadQuote(argument, quoted);
      } else {
        argument += c;
        ++m_at;
      }
    }
    return argument;
  }

  void ReadBackslashes(std::string& argument, bool& quoted) {
    std::size_t count = 0;
    while (m_at < m_text.size() && m_text[m_at] == '\\') {
      ++count;
      ++m_at;
    }
    // Three backslashes and a quote give one backslash and a literal quote; two give one
    // backslash, and the quote then groups.
    if (m_at < m_text.size() && m_text[m_at] == '"') {
      argument.append(count / 2, '\\');
      if (count % 2 == 1) {
        argument += '"';
        ++m_at;
      } else {
        ReadQuote(argument, quoted);
      }
    } else {
      argument.append(count, '\\');
    }
  }

  void ReadQuote(std::string& argument, bool& quoted) {
    ++m_at;
    // The doubled quote leaves the quoted state as it is, so blanks after it still belong to the
    // argument.
    if (quoted && m_at < m_text.size() && m_text[m_at] == '"') {
      argument += '"';
      ++m_at;
      return;
    }
    quoted = !quoted;
  }

  // A reference, so the text must outlive the splitter.
  const std::string& m_text;
  std::size_t m_at = 0;
  std::vector<std::string> m_arguments;
};

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  return Splitter(commandLine).Split();
}

#pragma once

#include <QTranslator>

// The browser engine's own texts that its Qt module shows and Qt's
// translations lack (the leave-page question a page may ask), in the
// framework's words from the string table. Installed over Qt's catalogues.
class EngineTexts final : public QTranslator {
 public:
  using QTranslator::QTranslator;

  [[nodiscard]] bool isEmpty() const override { return false; }
  [[nodiscard]] QString translate(const char* context, const char* sourceText,
                                  const char* disambiguation, int n) const override;
};

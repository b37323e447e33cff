/*
 * Answers Qt's translation lookups for a small table of engine texts, matching context and source
 * text exactly and loading the replacement from the string table.
 */
#include "EngineTexts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "CommandIds.h"
#include "ResourceText.h"

namespace {

struct EngineText {
  std::string_view context;
  std::string_view source;
  UINT textId;
};

const std::array<EngineText, 1> kEngineTexts = {{
    {"QWebEnginePage",
     "Are you sure you want to leave this page? Changes that you made may not be saved.",
     AFX_IDS_BROWSER_LEAVE_PAGE},
}};

}  // namespace

QString EngineTexts::translate(const char* context, const char* sourceText,
                               const char* /*disambiguation*/, int /*n*/) const {
  // The comparisons below build string views from these pointers, which must not be null.
  if (context == nullptr || sourceText == nullptr) {
    return {};
  }
  const auto* text = std::find_if(kEngineTexts.begin(), kEngineTexts.end(),
                                  [context, sourceText](const EngineText& entry) {
                                    return entry.context == context && entry.source == sourceText;
                                  });
  // A null QString tells Qt that this translator has no entry, so it goes on to the others
  // installed.
  return text == kEngineTexts.end() ? QString() : AfxLoadText(text->textId);
}

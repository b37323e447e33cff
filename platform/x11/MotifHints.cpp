#include "MotifHints.h"

#include <cstddef>

namespace {

enum MotifField : std::size_t { kFlags, kFunctions, kDecorations, kInputMode, kStatus, kFields };
constexpr std::uint32_t kFunctionsFlag = 1U << 0;
constexpr std::uint32_t kDecorationsFlag = 1U << 1;
// In either list, the "all" bit turns the others into the ones left out.
constexpr std::uint32_t kAll = 1U << 0;
constexpr std::uint32_t kResizeFunction = 1U << 1;
constexpr std::uint32_t kMaximizeFunction = 1U << 4;
constexpr std::uint32_t kResizeHandle = 1U << 2;
constexpr std::uint32_t kMaximizeButton = 1U << 6;

// A list without `sizing`; a list the flags leave out meant everything.
void LeaveOut(std::vector<std::uint32_t>& hints, std::uint32_t listFlag, std::size_t list,
              std::uint32_t sizing) {
  if ((hints[kFlags] & listFlag) == 0) {
    hints[kFlags] |= listFlag;
    hints[list] = kAll | sizing;
  } else if ((hints[list] & kAll) != 0) {
    hints[list] |= sizing;
  } else {
    hints[list] &= ~sizing;
  }
}

}  // namespace

std::vector<std::uint32_t> MotifHintsWithoutSizing(std::vector<std::uint32_t> hints) {
  if (hints.size() < kFields) {
    hints.resize(kFields, 0);
  }
  LeaveOut(hints, kFunctionsFlag, kFunctions, kResizeFunction | kMaximizeFunction);
  LeaveOut(hints, kDecorationsFlag, kDecorations, kResizeHandle | kMaximizeButton);
  return hints;
}

#include "DeadEnds.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <algorithm>
#include <array>
#include <utility>

#include "CommandIds.h"

namespace {

// The engine's own codes for these failures (its network error list).
constexpr int kCacheMiss = -400;
constexpr std::array kNoConnectionErrors = {
    -21,   // the network changed under the request
    -101,  // connection reset
    -102,  // connection refused
    -104,  // connection failed
    -105,  // host name not resolved
    -106,  // no network at all
    -109,  // address unreachable
    -118,  // connection timed out
    -137,  // name resolution failed
};

}  // namespace

// Only the engine's own error page counts: a failed load that left some of
// the server's page shows what came.
DeadEnd DeadEndOf(const QWebEngineLoadingInfo& info) {
  if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || !info.isErrorPage()) {
    return DeadEnd::kNone;
  }
  if (info.errorCode() == kCacheMiss) {
    return DeadEnd::kResubmission;
  }
  const bool noConnection = std::find(kNoConnectionErrors.begin(), kNoConnectionErrors.end(),
                                      info.errorCode()) != kNoConnectionErrors.end();
  return noConnection ? DeadEnd::kNoConnection : DeadEnd::kNone;
}

UINT NoticeTextOf(DeadEnd deadEnd) {
  return deadEnd == DeadEnd::kResubmission ? AFX_IDS_BROWSER_RESUBMISSION
                                           : AFX_IDS_BROWSER_NO_CONNECTION;
}

void WatchForDeadEnds(QWebEnginePage* page, std::function<void(DeadEnd)> reached) {
  QObject::connect(page, &QWebEnginePage::loadingChanged, page,
                   [reached = std::move(reached)](const QWebEngineLoadingInfo& info) {
                     const DeadEnd deadEnd = DeadEndOf(info);
                     if (deadEnd != DeadEnd::kNone) {
                       reached(deadEnd);
                     }
                   });
}

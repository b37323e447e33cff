#pragma once

#include <functional>

#include "core/WindowTypes.h"

class QWebEngineLoadingInfo;
class QWebEnginePage;

// A load of the page that ends on a page of the engine's own from which the
// user has no way on: the engine's page offers only what the program
// refuses (a refresh) or nothing at all.
enum class DeadEnd {
  kNone,
  // Back on a page that a form's request brought: the engine would have
  // to send the form again, and asks for a refresh to do so.
  kResubmission,
  // The request never reached the server: refused, a host that does not
  // resolve, no network, a connection reset or timed out.
  kNoConnection,
};

// Which dead end, if any, a change in the page's loading is.
DeadEnd DeadEndOf(const QWebEngineLoadingInfo& info);

// The framework's string that says what happened at a dead end.
UINT NoticeTextOf(DeadEnd deadEnd);

// Calls reached each time a load of page's main frame ends in a dead end.
void WatchForDeadEnds(QWebEnginePage* page, std::function<void(DeadEnd)> reached);

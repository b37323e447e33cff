/*
 * Collects the targets for a command and offers it to them in turn; the OnCmdMsg overrides of
 * frames and documents both end up here.
 */
#include "CommandRouting.h"

#include <array>

#include "DocTemplate.h"
#include "Document.h"
#include "FrameWnd.h"
#include "View.h"
#include "WinApp.h"

CommandRoute CommandRouteFrom(CFrameWnd& frame) {
  CView* view = frame.GetActiveView();
  return {view, view != nullptr ? view->GetDocument() : nullptr, &frame, AfxGetApp()};
}

CommandRoute CommandRouteFrom(CView& view) { return {&view, view.GetDocument()}; }

CommandRoute CommandRouteFrom(CDocument& document) { return {nullptr, &document}; }

BOOL RouteCommand(const CommandRoute& route, UINT command) {
  CDocTemplate* docTemplate = route.document != nullptr ? route.document->m_pDocTemplate : nullptr;
  const std::array<CCmdTarget*, 5> inOrder = {route.view, route.document, docTemplate, route.frame,
                                              route.application};
  for (CCmdTarget* target : inOrder) {
    // The qualified call skips virtual dispatch: an override such as CDocument::OnCmdMsg would
    // route the command again and recurse without end.
    if (target != nullptr && target->CCmdTarget::OnCmdMsg(command) != FALSE) {
      return TRUE;
    }
  }
  return FALSE;
}

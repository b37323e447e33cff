#pragma once

#include "core/WindowTypes.h"

class CDocument;
class CFrameWnd;
class CView;
class CWinApp;

// Who is offered a command, in this order; the first whose own message map
// has a handler for it takes it, and the command goes no further. A command
// that reaches a frame starts at the frame's active view; one that reaches
// a view or a document directly starts there and ends with the document's
// template.
//
//   view -> the view's document -> the document's template -> frame -> application
struct CommandRoute {
  CView* view = nullptr;
  CDocument* document = nullptr;
  CFrameWnd* frame = nullptr;
  CWinApp* application = nullptr;
};

CommandRoute CommandRouteFrom(CFrameWnd& frame);
CommandRoute CommandRouteFrom(CView& view);
CommandRoute CommandRouteFrom(CDocument& document);

// True when one of the route's targets handled the command.
BOOL RouteCommand(const CommandRoute& route, UINT command);

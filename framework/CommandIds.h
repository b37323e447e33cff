#pragma once

#include "core/LauncherProtocol.h"
#include "core/WindowTypes.h"

// The framework's standard command ids; launchers and resources use these
// numbers, so they keep the values the original framework gave them. The
// exit command, ID_APP_EXIT, is part of what launchers send, and is defined
// with the launcher protocol.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_NEXT_PANE = 57680;
constexpr UINT ID_PREV_PANE = 57681;

// The framework's standard string ids.
constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;
constexpr UINT AFX_IDS_OPENFILE = 61440;
constexpr UINT AFX_IDS_SAVEFILE = 61441;
constexpr UINT AFX_IDS_ALLFILTER = 61442;
constexpr UINT AFX_IDS_UNTITLED = 61443;
constexpr UINT AFX_IDP_INVALID_FILENAME = 61696;
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 61697;
constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 61698;
constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 61700;
constexpr UINT AFX_IDP_FILE_NOT_FOUND = 61730;
constexpr UINT AFX_IDP_FILE_BAD_PATH = 61731;
constexpr UINT AFX_IDP_FILE_ACCESS_DENIED = 61733;
constexpr UINT AFX_IDP_FILE_INVALID_FILE = 61734;

// The status bar's indicator ids, whose strings name the indicators.
constexpr UINT ID_INDICATOR_EXT = 59136;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
constexpr UINT ID_INDICATOR_OVR = 59140;
constexpr UINT ID_INDICATOR_REC = 59141;

// The browser control's own message, shown in place of a page whose
// renderer process has died.
constexpr UINT AFX_IDS_BROWSER_PROCESS_GONE = 62208;
// The link under that message, and under the one shown in place of a page
// that did not come in time or broke off before any of it showed, that asks
// for the page again.
constexpr UINT AFX_IDS_BROWSER_REQUEST_AGAIN = 62209;
constexpr UINT AFX_IDS_BROWSER_NO_ANSWER = 62210;
// The browser control's context menu: its editing commands and, on a link,
// the copy of the link's address.
constexpr UINT AFX_IDS_BROWSER_CUT = 62211;
constexpr UINT AFX_IDS_BROWSER_COPY = 62212;
constexpr UINT AFX_IDS_BROWSER_PASTE = 62213;
constexpr UINT AFX_IDS_BROWSER_SELECT_ALL = 62214;
constexpr UINT AFX_IDS_BROWSER_COPY_LINK = 62215;
// The notice for an answer that broke off before any of the page showed.
constexpr UINT AFX_IDS_BROWSER_BROKEN_OFF = 62216;
// The title of the boxes a page's script shows (alert, confirm, prompt), and
// the engine's leave-page question, which it asks in one of them.
constexpr UINT AFX_IDS_BROWSER_SCRIPT_BOX_TITLE = 62217;
constexpr UINT AFX_IDS_BROWSER_LEAVE_PAGE = 62218;
// The notices in place of the engine's page at a dead end: back on a page
// that a form's request brought, and a request that never reached the
// server; and the link under them that goes forward to where the user was.
constexpr UINT AFX_IDS_BROWSER_RESUBMISSION = 62221;
constexpr UINT AFX_IDS_BROWSER_NO_CONNECTION = 62222;
constexpr UINT AFX_IDS_BROWSER_FORWARD = 62223;
// What the browser control says when the engine could not print the page or
// write its PDF file.
constexpr UINT AFX_IDS_BROWSER_PRINT_FAILED = 62232;

// What the application says on standard error as it starts, where it has no
// window to say it in: a Qt platform that it does not follow (%1), and the
// X display it cannot reach (%1: DISPLAY's value).
constexpr UINT AFX_IDS_PLATFORM_NOT_FOLLOWED = 62224;
constexpr UINT AFX_IDP_NO_DISPLAY_NAMED = 62225;
constexpr UINT AFX_IDP_DISPLAY_UNREACHABLE = 62226;

#include "CommandIds.h"
#include "ResourceTables.h"
#include "resource.h"

namespace {

// Quorvel's string table: its title and document string, and of the
// framework's standard texts the idle prompt, the indicator names, and the
// names and messages it uses when a document is created, opened or saved,
// and what it says on standard error when it starts without an X display or
// with another Qt platform asked for. The window has no status bar, tool bar
// or menu bar, so the framework's command prompts would never show and are
// left out. "%1" stands for the file name, the platform or the display.
constexpr StringResource kStrings[] = {
    // Window title, document name, new-file name, filter name, filter
    // extension, registry file type id and name. No document name and no
    // filter: documents are untitled and dialogs offer all files.
    {IDR_MAINFRAME, "Quorvel\n\nOndrel\n\n\nQuorvel.Document\nOndrel Document"},
    {AFX_IDS_APP_TITLE, "Quorvel"},
    {AFX_IDS_IDLEMESSAGE, "준비"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "OVR"},
    {ID_INDICATOR_REC, "REC"},
    {AFX_IDS_OPENFILE, "열기"},
    {AFX_IDS_SAVEFILE, "다른 이름으로 저장"},
    {AFX_IDS_ALLFILTER, "모든 파일 (*.*)"},
    {AFX_IDS_UNTITLED, "제목 없음"},
    {AFX_IDP_INVALID_FILENAME, "파일 이름이 올바르지 않습니다."},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "문서를 열지 못했습니다."},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "문서를 저장하지 못했습니다."},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "빈 문서를 만들지 못했습니다."},
    {AFX_IDS_BROWSER_PROCESS_GONE,
     "페이지를 표시하던 브라우저 프로세스가 종료되었습니다. 창을 닫은 뒤 다시 시도해 주십시오."},
    {AFX_IDS_BROWSER_REQUEST_AGAIN, "페이지 다시 요청하기"},
    {AFX_IDS_BROWSER_NO_ANSWER,
     "서버가 제시간에 응답하지 않아 페이지를 표시할 수 없습니다. 잠시 뒤 다시 요청해 주십시오."},
    {AFX_IDS_BROWSER_BROKEN_OFF,
     "서버의 응답이 도중에 끊겨 페이지를 표시할 수 없습니다. 잠시 뒤 다시 요청해 주십시오."},
    {AFX_IDS_BROWSER_SCRIPT_BOX_TITLE, "웹 페이지 메시지"},
    {AFX_IDS_BROWSER_LEAVE_PAGE,
     "이 페이지를 떠나시겠습니까? 변경한 내용이 저장되지 않을 수 있습니다."},
    {AFX_IDS_BROWSER_RESUBMISSION,
     "이 페이지는 입력한 정보를 보내어 받은 페이지라서 다시 표시할 수 없습니다. 페이지를 다시 "
     "요청해 주십시오."},
    {AFX_IDS_BROWSER_NO_CONNECTION,
     "결제 서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 페이지를 다시 요청해 주십시오."},
    {AFX_IDS_BROWSER_FORWARD, "보던 페이지로 돌아가기"},
    {AFX_IDS_BROWSER_PRINT_FAILED,
     "페이지를 인쇄하지 못했습니다. 프린터와 저장할 파일의 위치를 확인한 뒤 다시 인쇄해 주십시오."},
    {AFX_IDS_BROWSER_CUT, "잘라내기(&T)"},
    {AFX_IDS_BROWSER_COPY, "복사(&C)"},
    {AFX_IDS_BROWSER_PASTE, "붙여넣기(&P)"},
    {AFX_IDS_BROWSER_SELECT_ALL, "모두 선택(&A)"},
    {AFX_IDS_BROWSER_COPY_LINK, "링크 주소 복사(&E)"},
    {AFX_IDP_FILE_NOT_FOUND, "%1 파일을 찾을 수 없습니다."},
    {AFX_IDP_FILE_BAD_PATH, "%1 파일의 경로가 올바르지 않습니다."},
    {AFX_IDP_FILE_ACCESS_DENIED, "%1 파일에 접근할 수 없습니다."},
    {AFX_IDP_FILE_INVALID_FILE, "%1 파일에 잘못된 파일 핸들이 연결되었습니다."},
    {AFX_IDS_PLATFORM_NOT_FOLLOWED,
     "QT_QPA_PLATFORM=%1 설정은 따르지 않습니다. 이 프로그램은 자신을 실행한 프로그램과 X11 "
     "창 메시지를 주고받으므로 언제나 X11(xcb)로 실행되며, Wayland 세션에서는 XWayland를 "
     "거칩니다."},
    {AFX_IDP_NO_DISPLAY_NAMED,
     "DISPLAY 환경 변수가 없거나 비어 있어 X11 디스플레이에 연결할 수 없습니다. Wayland 세션에서는 "
     "XWayland가 켜져 있어야 합니다."},
    {AFX_IDP_DISPLAY_UNREACHABLE,
     "DISPLAY 환경 변수가 가리키는 X11 디스플레이 %1에 연결할 수 없습니다."},
};

}  // namespace

std::span<const StringResource> resource_script::StringTable() { return kStrings; }

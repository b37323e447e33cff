/*
 * Implements a document's life: opening a file, keeping its title and path, linking it to its
 * views and closing it. OnOpenDocument first gets a readable regular file, and only then clears
 * the old contents and has Serialize load the new ones. The document and its views point at each
 * other, and AddView, RemoveView and the destructor keep both ends in step.
 */
#include "Document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "CommandIds.h"
#include "CommandRouting.h"
#include "DocTemplate.h"
#include "FrameWnd.h"
#include "MessageBoxes.h"
#include "View.h"
#include "WinApp.h"

namespace {

struct FileCloser {
  // The file was only read: closing it cannot lose anything.
  void operator()(std::FILE* file) const { static_cast<void>(std::fclose(file)); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The message for a file that could not be opened, by the reason.
UINT OpenErrorPrompt(int error) {
  switch (error) {
    case ENOENT:
      return AFX_IDP_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
      return AFX_IDP_FILE_ACCESS_DENIED;
    case EISDIR:
    case ENOTDIR:
    case ENAMETOOLONG:
      return AFX_IDP_FILE_BAD_PATH;
    // Besides coming from open itself, this is the code OpenForReading sets for a FIFO or device
    // that did open.
    case ENXIO:
      return AFX_IDP_FILE_INVALID_FILE;
    default:
      return AFX_IDP_FAILED_TO_OPEN_DOC;
  }
}

// Opens a regular file for reading. A FIFO or a device must not block the
// window, and a directory is no document.
FilePtr OpenForReading(const char* path, int& error) {
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait here. The flag is taken off
  // again once the file is known to be regular.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // If fstat itself failed, info is still all zero, so the result is ENXIO.
    error = S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the stream owns the descriptor and closes it; on failure it is still ours, and
  // errno is saved before close can change it.
  FilePtr file(::fdopen(fd, "rb"));
  if (!file) {
    error = errno;
    ::close(fd);
  }
  return file;
}

}  // namespace

// In /tmp/a, "../b.txt" becomes "/tmp/a/../b.txt" and then "/tmp/b.txt". The path is returned
// unchanged if the working directory cannot be had.
std::string AfxFullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

const ClassDefinition<CDocument> CDocument::definition{
    .name = "CDocument",
    .entries = {HandleCommand<&CDocument::OnFileSave>(ID_FILE_SAVE)},
};

CDocument::~CDocument() {
  for (CView* view : m_views) {
    view->m_pDocument = nullptr;
  }
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_pathName.clear();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* path) {
  int error = 0;
  FilePtr file = OpenForReading(path, error);
  if (!file) {
    AfxMessageBox(OpenErrorPrompt(error), path);
    return FALSE;
  }
  DeleteContents();
  CArchive archive(file.get(), CArchive::load);
  Serialize(archive);
  // Cleared after Serialize, so that changes made while loading do not count as the user's.
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  const bool autoDelete = m_bAutoDelete != FALSE;
  m_bAutoDelete = FALSE;  // the frames' destruction must not delete the document under us
  // The list is read afresh on each pass because destroying a frame can remove views from it; the
  // RemoveView below makes sure the loop advances.
  while (!m_views.empty()) {
    CView* view = m_views.front();
    CFrameWnd* frame = view->GetParentFrame();
    if (frame != nullptr) {
      frame->DestroyWindow();
    } else {
      view->DestroyWindow();
    }
    // A view whose window was gone already has nothing left to destroy.
    if (!m_views.empty() && m_views.front() == view) {
      RemoveView(view);
    }
  }
  m_bAutoDelete = autoDelete ? TRUE : FALSE;
  DeleteContents();
  if (m_pDocTemplate != nullptr) {
    // The template must forget the document before it is deleted, or it would keep a dangling
    // pointer.
    m_pDocTemplate->RemoveDocument(this);
  }
  if (m_bAutoDelete != FALSE) {
    delete this;
  }
}

void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive& /*ar*/) {}

// An override that returns FALSE stops the caller: OpenDocumentFile keeps the current document and
// CFrameWnd::OnClose leaves the window open.
BOOL CDocument::SaveModified() { return TRUE; }

BOOL CDocument::OnCmdMsg(UINT command) { return RouteCommand(CommandRouteFrom(*this), command); }

void CDocument::SetTitle(const std::string& title) { m_title = title; }

void CDocument::SetPathName(const std::string& path, BOOL addToRecentFiles) {
  m_pathName = AfxFullPath(path);
  const std::size_t slash = m_pathName.find_last_of('/');
  // "/tmp/a/report.txt" gives the title "report.txt".
  SetTitle(slash == std::string::npos ? m_pathName : m_pathName.substr(slash + 1));
  if (addToRecentFiles != FALSE && AfxGetApp() != nullptr) {
    AfxGetApp()->AddToRecentFileList(m_pathName);
  }
}

void CDocument::AddView(CView* view) {
  m_views.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  std::erase(m_views, view);
  view->m_pDocument = nullptr;
}

void CDocument::OnFileSave() {}

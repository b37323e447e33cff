/*
 * Builds a document with its frame and view from their runtime classes, and holds on to the one
 * document that is open. The first OpenDocumentFile creates all three; later calls load into the
 * existing document and reach its frame through its first view. A closing document calls
 * RemoveDocument on its template, so the next open starts from nothing again.
 */
#include "DocTemplate.h"

#include "CommandIds.h"
#include "Document.h"
#include "FrameWnd.h"
#include "MessageBoxes.h"
#include "ResourceLookup.h"
#include "View.h"
#include "WinApp.h"

const ClassDefinition<CDocTemplate> CDocTemplate::definition{.name = "CDocTemplate"};
const ClassDefinition<CSingleDocTemplate> CSingleDocTemplate::definition{.name =
                                                                             "CSingleDocTemplate"};

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                           const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : m_resourceId(resourceId),
      m_documentClass(docClass),
      m_frameClass(frameClass),
      m_viewClass(viewClass),
      m_docStrings(AfxLoadString(resourceId)) {}

std::string CDocTemplate::GetDocString(DocStringIndex index) const {
  return AfxExtractSubString(m_docStrings, index);
}

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* object = m_documentClass->CreateObject();
  auto* document = dynamic_cast<CDocument*>(object);
  // The cast also fails when the class makes some other kind of object, which is deleted here;
  // deleting a null object does nothing.
  if (document == nullptr) {
    delete object;
    return nullptr;
  }
  document->m_pDocTemplate = this;
  return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document) {
  CObject* object = m_frameClass->CreateObject();
  auto* frame = dynamic_cast<CFrameWnd*>(object);
  if (frame == nullptr) {
    delete object;
    return nullptr;
  }
  // The context lives on this stack, so the frame may use it only during LoadFrame, which clears
  // its pointer before it returns TRUE.
  CCreateContext context{m_viewClass, document};
  if (frame->LoadFrame(m_resourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context) ==
      FALSE) {
    return nullptr;  // a frame that failed to load has deleted itself
  }
  return frame;
}

void CDocTemplate::SetDefaultTitle(CDocument* document) const {
  std::string title = GetDocString(docName);
  if (title.empty()) {
    title = AfxLoadString(AFX_IDS_UNTITLED);
  }
  document->SetTitle(title);
}

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                                       const CRuntimeClass* frameClass,
                                       const CRuntimeClass* viewClass)
    : FrameworkClass(resourceId, docClass, frameClass, viewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() { delete m_onlyDocument; }

void CSingleDocTemplate::RemoveDocument(CDocument* document) {
  if (m_onlyDocument == document) {
    m_onlyDocument = nullptr;
  }
}

void CSingleDocTemplate::DiscardNewDocument(CFrameWnd* frame) {
  frame->DestroyWindow();
  // The member is read again after the frame is destroyed: if that closed the document,
  // RemoveDocument has cleared the pointer and the delete does nothing.
  delete m_onlyDocument;
  m_onlyDocument = nullptr;
}

void CSingleDocTemplate::CloseAllDocuments(BOOL /*endSession*/) {
  if (m_onlyDocument != nullptr) {
    // This call comes back through RemoveDocument, and the document may delete itself, so the
    // pointer must not be used afterwards.
    m_onlyDocument->OnCloseDocument();
  }
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible) {
  CDocument* document = m_onlyDocument;
  CFrameWnd* frame = nullptr;
  const bool created = document == nullptr;
  if (created) {
    document = CreateNewDocument();
    frame = document != nullptr ? CreateNewFrame(document) : nullptr;
    if (frame == nullptr) {
      delete document;
      AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
      return nullptr;
    }
    // Stored only once the frame exists: a failed creation leaves the template empty.
    m_onlyDocument = document;
  } else {
    if (document->SaveModified() == FALSE) {
      return nullptr;
    }
    frame = document->Views().empty() ? nullptr : document->Views().front()->GetParentFrame();
    if (frame == nullptr) {
      return nullptr;  // the document's view is already gone: the program is ending
    }
  }

  if (path == nullptr) {
    SetDefaultTitle(document);
  }
  // A document that could not be opened stays as it was, page included.
  const BOOL ready = path == nullptr ? document->OnNewDocument() : document->OnOpenDocument(path);
  if (ready == FALSE) {
    if (created) {
      DiscardNewDocument(frame);
    }
    return nullptr;
  }
  if (path != nullptr) {
    // Only after a successful open, because this also sets the title and adds the path to the
    // recent files.
    document->SetPathName(path);
  }

  CWinApp* app = AfxGetApp();
  // Must come before InitialUpdateFrame, which compares itself with m_pMainWnd to decide whether
  // the process's show command applies.
  if (created && app != nullptr && app->m_pMainWnd == nullptr) {
    app->m_pMainWnd = frame;
  }
  frame->InitialUpdateFrame(document, makeVisible);
  return document;
}

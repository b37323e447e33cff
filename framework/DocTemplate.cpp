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
    : m_nIDResource(resourceId),
      m_pDocClass(docClass),
      m_pFrameClass(frameClass),
      m_pViewClass(viewClass),
      m_strDocStrings(AfxLoadString(resourceId)) {}

std::string CDocTemplate::GetDocString(DocStringIndex index) const {
  return AfxExtractSubString(m_strDocStrings, index);
}

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* object = m_pDocClass->CreateObject();
  auto* document = dynamic_cast<CDocument*>(object);
  if (document == nullptr) {
    delete object;
    return nullptr;
  }
  document->m_pDocTemplate = this;
  return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document) {
  CObject* object = m_pFrameClass->CreateObject();
  auto* frame = dynamic_cast<CFrameWnd*>(object);
  if (frame == nullptr) {
    delete object;
    return nullptr;
  }
  CCreateContext context{m_pViewClass, document};
  if (frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context) ==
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

CSingleDocTemplate::~CSingleDocTemplate() { delete m_pOnlyDoc; }

void CSingleDocTemplate::RemoveDocument(CDocument* document) {
  if (m_pOnlyDoc == document) {
    m_pOnlyDoc = nullptr;
  }
}

void CSingleDocTemplate::DiscardNewDocument(CFrameWnd* frame) {
  frame->DestroyWindow();
  delete m_pOnlyDoc;
  m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::CloseAllDocuments(BOOL /*endSession*/) {
  if (m_pOnlyDoc != nullptr) {
    m_pOnlyDoc->OnCloseDocument();
  }
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible) {
  CDocument* document = m_pOnlyDoc;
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
    m_pOnlyDoc = document;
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
    document->SetPathName(path);
  }

  CWinApp* app = AfxGetApp();
  if (created && app != nullptr && app->m_pMainWnd == nullptr) {
    app->m_pMainWnd = frame;
  }
  frame->InitialUpdateFrame(document, makeVisible);
  return document;
}

#pragma once

#include <string>

#include "CmdTarget.h"

class CDocument;
class CFrameWnd;

// What a new frame is made with: the document it shows and the class of its
// view.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
};

// Ties a document class to the frame and view classes that show it, and to
// the resources they are loaded from.
class CDocTemplate : public FrameworkClass<CDocTemplate, CCmdTarget> {
 public:
  static const ClassDefinition<CDocTemplate> definition;
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName
  };

  CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
               const CRuntimeClass* viewClass);

  // A new document (path nullptr) or the document in the file, shown in a
  // frame; nullptr when that failed, after the user was told why.
  virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) = 0;
  virtual void CloseAllDocuments(BOOL endSession) = 0;
  virtual CDocument* GetOpenDocument() const = 0;
  virtual void RemoveDocument(CDocument* document) = 0;

  std::string GetDocString(DocStringIndex index) const;

 protected:
  CDocument* CreateNewDocument();
  CFrameWnd* CreateNewFrame(CDocument* document);
  void SetDefaultTitle(CDocument* document) const;

 private:
  UINT m_resourceId;
  const CRuntimeClass* m_documentClass;
  const CRuntimeClass* m_frameClass;
  const CRuntimeClass* m_viewClass;
  std::string m_docStrings;
};

// A template with at most one document at a time: a new or opened document
// takes the place of the one before, in the same frame and view.
class CSingleDocTemplate : public FrameworkClass<CSingleDocTemplate, CDocTemplate> {
 public:
  static const ClassDefinition<CSingleDocTemplate> definition;

  CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                     const CRuntimeClass* frameClass, const CRuntimeClass* viewClass);
  ~CSingleDocTemplate() override;
  CSingleDocTemplate(const CSingleDocTemplate&) = delete;
  CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

  CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) override;
  void CloseAllDocuments(BOOL endSession) override;
  CDocument* GetOpenDocument() const override { return m_onlyDocument; }
  void RemoveDocument(CDocument* document) override;

 private:
  void DiscardNewDocument(CFrameWnd* frame);

  CDocument* m_onlyDocument = nullptr;
};

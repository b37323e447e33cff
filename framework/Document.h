#pragma once

#include <string>
#include <vector>

#include "Archive.h"
#include "CmdTarget.h"

class CDocTemplate;
class CView;

// The path made absolute against the working directory, "." and ".."
// resolved as written: a document keeps naming its file when the working
// directory changes, and in the recent-file list of later runs.
std::string AfxFullPath(const std::string& path);

// A document: what its views show, created and owned by its template.
class CDocument : public FrameworkClass<CDocument, CCmdTarget> {
 public:
  static const ClassDefinition<CDocument> definition;

  CDocument() = default;
  ~CDocument() override;

  virtual BOOL OnNewDocument();
  // Opens the file for reading and serializes the document from it; an
  // error is reported to the user and leaves the document as it was.
  virtual BOOL OnOpenDocument(const char* path);
  virtual void OnCloseDocument();
  virtual void DeleteContents();
  virtual void Serialize(CArchive& ar);
  virtual BOOL SaveModified();

  BOOL OnCmdMsg(UINT command) override;

  void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }
  BOOL IsModified() const { return m_modified; }
  const std::string& GetTitle() const { return m_title; }
  virtual void SetTitle(const std::string& title);
  const std::string& GetPathName() const { return m_pathName; }
  virtual void SetPathName(const std::string& path, BOOL addToRecentFiles = TRUE);

  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& Views() const { return m_views; }

  CDocTemplate* m_pDocTemplate = nullptr;
  BOOL m_bAutoDelete = TRUE;

 protected:
  // The document has nothing to save unless it was modified, and nothing in
  // the program modifies it: saving never touches a file.
  void OnFileSave();

 private:
  BOOL m_modified = FALSE;
  std::string m_title;
  std::string m_pathName;
  std::vector<CView*> m_views;
};

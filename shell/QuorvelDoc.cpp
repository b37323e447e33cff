#include "QuorvelDoc.h"

const ClassDefinition<CQuorvelDoc> CQuorvelDoc::definition{
    .name = "CQuorvelDoc",
    .create = DynamicCreation<CQuorvelDoc>,
};

// The program's own new document, which is the framework's, answered as a plain yes or no.
BOOL CQuorvelDoc::OnNewDocument() { return CDocument::OnNewDocument() != FALSE ? TRUE : FALSE; }

// The program's own storage, which stores and loads nothing: an opened file's content is ignored.
void CQuorvelDoc::Serialize(CArchive& /*ar*/) {}

// The program's own close of the document, which adds nothing to the framework's.
void CQuorvelDoc::OnCloseDocument() { CDocument::OnCloseDocument(); }

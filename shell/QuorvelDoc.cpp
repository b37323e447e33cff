#include "QuorvelDoc.h"

const ClassDefinition<CQuorvelDoc> CQuorvelDoc::definition{
    .name = "CQuorvelDoc",
    .create = DynamicCreation<CQuorvelDoc>,
};

BOOL CQuorvelDoc::OnNewDocument() { return CDocument::OnNewDocument() != FALSE ? TRUE : FALSE; }

void CQuorvelDoc::Serialize(CArchive& /*ar*/) {}

void CQuorvelDoc::OnCloseDocument() { CDocument::OnCloseDocument(); }

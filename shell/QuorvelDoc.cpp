#include "QuorvelDoc.h"

const CRuntimeClass CQuorvelDoc::runtimeClass =
    DynamicRuntimeClass<CQuorvelDoc, CDocument>("CQuorvelDoc");

const CRuntimeClass* CQuorvelDoc::GetRuntimeClass() const { return &runtimeClass; }

BOOL CQuorvelDoc::OnNewDocument() { return CDocument::OnNewDocument() != FALSE ? TRUE : FALSE; }

void CQuorvelDoc::Serialize(CArchive& /*ar*/) {}

void CQuorvelDoc::OnCloseDocument() { CDocument::OnCloseDocument(); }

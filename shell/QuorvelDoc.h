#pragma once

#include "Document.h"

// The document: it holds nothing; the page in the view is all there is.
class CQuorvelDoc : public CDocument {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;

  BOOL OnNewDocument() override;
  void Serialize(CArchive& ar) override;
  void OnCloseDocument() override;
};

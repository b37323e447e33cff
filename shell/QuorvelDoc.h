#pragma once

#include "Document.h"

// The document: it holds nothing; the page in the view is all there is.
class CQuorvelDoc : public FrameworkClass<CQuorvelDoc, CDocument> {
 public:
  static const ClassDefinition<CQuorvelDoc> definition;

  BOOL OnNewDocument() override;
  void Serialize(CArchive& ar) override;
  void OnCloseDocument() override;
};

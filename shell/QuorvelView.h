#pragma once

#include "View.h"

// The view that fills the main frame.
class CQuorvelView : public CView {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;
};

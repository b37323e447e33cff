#include "QuorvelView.h"

const CRuntimeClass CQuorvelView::runtimeClass =
    DynamicRuntimeClass<CQuorvelView, CView>("CQuorvelView");

const CRuntimeClass* CQuorvelView::GetRuntimeClass() const { return &runtimeClass; }

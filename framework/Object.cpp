/*
 * Answers run-time class questions by following base pointers up to CObject, whose null base ends
 * the chain.
 */
#include "Object.h"

const CRuntimeClass CObject::runtimeClass = {"CObject", nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &runtimeClass; }

bool CObject::IsKindOf(const CRuntimeClass* cls) const {
  return GetRuntimeClass()->IsDerivedFrom(cls);
}

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject == nullptr ? nullptr : m_pfnCreateObject();
}

// Compares addresses, not names; a class counts as derived from itself, and a null argument gives
// false.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* cls = this; cls != nullptr; cls = cls->m_pBaseClass) {
    if (cls == base) {
      return true;
    }
  }
  return false;
}

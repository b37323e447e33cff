#pragma once

#include <initializer_list>
#include <type_traits>

#include "MessageMap.h"
#include "Object.h"

// Every framework class derives through FrameworkClass, which gives it its
// run-time class and its message map; the class declares them once and
// defines them once, as a pair, the way event tables are declared and
// defined:
//
//   class CMainFrame : public FrameworkClass<CMainFrame, CFrameWnd> {
//    public:
//     static const ClassDefinition<CMainFrame> definition;
//     ...
//   };
//
//   // in MainFrame.cpp
//   const ClassDefinition<CMainFrame> CMainFrame::definition{
//       .name = "CMainFrame",
//       .create = DynamicCreation<CMainFrame>,
//       .entries = {HandleCommand<&CMainFrame::OnAppExit>(ID_APP_EXIT),
//                   HandleMessage<&CMainFrame::OnClose>(WM_CLOSE)},
//   };

template <class T>
constexpr const CRuntimeClass* RUNTIME_CLASS() {
  if constexpr (std::is_same_v<T, CObject>) {
    return &CObject::runtimeClass;
  } else {
    return &T::definition.runtimeClass;
  }
}

// Makes a class creatable from its run-time class alone.
template <class T>
CObject* DynamicCreation() {
  return new T;
}

template <class T>
constexpr const MessageMap* BaseMessageMap() {
  if constexpr (std::is_same_v<typename T::BaseClass, CObject>) {
    return nullptr;
  } else {
    return &T::BaseClass::definition.messageMap;
  }
}

template <class T>
const MessageMapEntry* OwnMessageEntry(UINT message, UINT command) {
  for (const MessageMapEntryOf<T>& own : T::definition.entries) {
    if (own.entry.message == message && own.entry.command == command) {
      return &own.entry;
    }
  }
  return nullptr;
}

// T's name, how it is created, and its message map's entries; its run-time
// class and its message map follow from them, chained to those of its base.
// The entries' array lives as long as the definition, as the array of a
// braced list that initialises a member of an aggregate does.
template <class T>
struct ClassDefinition {
  const char* name;
  CObject* (*create)() = nullptr;  // nullptr: not dynamically creatable
  std::initializer_list<MessageMapEntryOf<T>> entries = {};

  CRuntimeClass runtimeClass{name, RUNTIME_CLASS<typename T::BaseClass>(), create};
  MessageMap messageMap{BaseMessageMap<T>(), &OwnMessageEntry<T>};
};

// T's place in the class hierarchy, between T and its base: T's run-time
// class and message map are those of T's definition. A class that declares
// none would find its base's, which is of another type: it does not compile.
template <class T, class Base>
class FrameworkClass : public Base {
 public:
  using BaseClass = Base;
  using Base::Base;

  const CRuntimeClass* GetRuntimeClass() const override { return &Definition().runtimeClass; }
  const MessageMap* GetMessageMap() const override { return &Definition().messageMap; }

 private:
  static constexpr const ClassDefinition<T>& Definition() { return T::definition; }
};

// The root of the message maps.
template <class T>
class FrameworkClass<T, CObject> : public CObject {
 public:
  using BaseClass = CObject;

  const CRuntimeClass* GetRuntimeClass() const override { return &Definition().runtimeClass; }
  virtual const MessageMap* GetMessageMap() const { return &Definition().messageMap; }

 private:
  static constexpr const ClassDefinition<T>& Definition() { return T::definition; }
};

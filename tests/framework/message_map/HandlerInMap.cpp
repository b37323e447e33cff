// One entry in one class's message map: MAP_CLASS's map, with HANDLER (a
// member function) handling a command. The build compiles it for each row of
// tests/framework/CMakeLists.txt's table; a row whose handler's class is
// neither MAP_CLASS nor a base of it must not compile.
#include "CmdTarget.h"

class Base : public FrameworkClass<Base, CCmdTarget> {
 public:
  static const ClassDefinition<Base> definition;
  void OnBase() {}
};

class Derived : public FrameworkClass<Derived, Base> {
 public:
  static const ClassDefinition<Derived> definition;
  void OnDerived() {}
};

class Unrelated : public FrameworkClass<Unrelated, CCmdTarget> {
 public:
  static const ClassDefinition<Unrelated> definition;
  void OnUnrelated() {}
};

const ClassDefinition<MAP_CLASS> MAP_CLASS::definition{
    .name = "MapClass",
    .entries = {HandleCommand<&HANDLER>(1)},
};

/*
 * Checks the run-time class records and message maps that the class definitions give the
 * framework's and the test's own classes. A table-driven test compares each CRuntimeClass in
 * kClassCases with the name, direct base and creatability written beside it. A second test starts
 * from the one application object and follows its map, base by base, to the end of the chain. Both
 * only read, so they need no order between them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "DocTemplate.h"
#include "TestClasses.h"

namespace {

struct ClassCase {
  const CRuntimeClass* cls;
  const char* name;
  const CRuntimeClass* base;
  bool creatable;
};

// Googletest finds this by its parameter's type and prints the class name for a failing row;
// without it the row would show as raw bytes.
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class RuntimeClassTest : public testing::TestWithParam<ClassCase> {};

// Each class is named, chained to its base and creatable or not by its one
// definition.
TEST_P(RuntimeClassTest, EachClassKnowsItsNameItsBaseAndWhetherItCanBeCreated) {
  const ClassCase& c = GetParam();
  EXPECT_STREQ(c.cls->m_lpszClassName, c.name);
  EXPECT_EQ(c.cls->m_pBaseClass, c.base);
  // TestDoc's definition sets .create, so its row expects true; TestApp's sets none, so its row
  // expects false.
  EXPECT_EQ(c.cls->m_pfnCreateObject != nullptr, c.creatable);
  EXPECT_TRUE(c.cls->IsDerivedFrom(RUNTIME_CLASS<CObject>()));
}

const ClassCase kClassCases[] = {
    {RUNTIME_CLASS<CCmdTarget>(), "CCmdTarget", RUNTIME_CLASS<CObject>(), false},
    {RUNTIME_CLASS<CWnd>(), "CWnd", RUNTIME_CLASS<CCmdTarget>(), false},
    {RUNTIME_CLASS<CFrameWnd>(), "CFrameWnd", RUNTIME_CLASS<CWnd>(), false},
    {RUNTIME_CLASS<CView>(), "CView", RUNTIME_CLASS<CWnd>(), false},
    {RUNTIME_CLASS<CDocument>(), "CDocument", RUNTIME_CLASS<CCmdTarget>(), false},
    {RUNTIME_CLASS<CDocTemplate>(), "CDocTemplate", RUNTIME_CLASS<CCmdTarget>(), false},
    {RUNTIME_CLASS<CSingleDocTemplate>(), "CSingleDocTemplate", RUNTIME_CLASS<CDocTemplate>(),
     false},
    {RUNTIME_CLASS<CWinApp>(), "CWinApp", RUNTIME_CLASS<CCmdTarget>(), false},
    {RUNTIME_CLASS<TestDoc>(), "TestDoc", RUNTIME_CLASS<CDocument>(), true},
    {RUNTIME_CLASS<TestFrame>(), "TestFrame", RUNTIME_CLASS<CFrameWnd>(), true},
    {RUNTIME_CLASS<TestView>(), "TestView", RUNTIME_CLASS<CView>(), true},
    {RUNTIME_CLASS<TestApp>(), "TestApp", RUNTIME_CLASS<CWinApp>(), false},
};
INSTANTIATE_TEST_SUITE_P(Table, RuntimeClassTest, testing::ValuesIn(kClassCases),
                         [](const testing::TestParamInfo<ClassCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

// An object answers with its own class and its own map, chained to its
// base's, whatever type it is reached through.
TEST(RuntimeClass, AnObjectHasTheClassAndTheMapOfItsMostDerivedClass) {
  // Held as the base type on purpose: answering with TestApp shows that the object decides, not
  // the reference.
  const CCmdTarget& app = theTestApp;
  EXPECT_EQ(app.GetRuntimeClass(), RUNTIME_CLASS<TestApp>());
  EXPECT_TRUE(app.IsKindOf(RUNTIME_CLASS<CWinApp>()));
  EXPECT_FALSE(app.IsKindOf(RUNTIME_CLASS<CWnd>()));
  // ASSERT, because the next line dereferences the map.
  ASSERT_NE(app.GetMessageMap(), nullptr);
  EXPECT_EQ(app.GetMessageMap()->base, &CWinApp::definition.messageMap);
  EXPECT_EQ(CWinApp::definition.messageMap.base, &CCmdTarget::definition.messageMap);
  EXPECT_EQ(CCmdTarget::definition.messageMap.base, nullptr);
}

}  // namespace

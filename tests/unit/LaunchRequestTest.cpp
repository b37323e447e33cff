/*
 * Checks how a launch command line becomes two globals, the notify window handle and the POST
 * body, and how the handle's text is converted. BuildLaunchRequest() writes both globals, so the
 * fixture resets them before each test; ParseWindowHandle() is tested directly, with a fallback it
 * returns when no number can be read. The last test shows that fallback at work in the whole
 * command line, where the body is still filled.
 */
#include "LaunchRequest.h"

#include <gtest/gtest.h>

#include <string>

#include "CaseNames.h"

namespace {

class LaunchRequestTest : public testing::Test {
 protected:
  // The globals outlive a test, and an unreadable handle leaves g_hNotifyWnd alone, so without
  // this reset "/hwnd=abc" could see an earlier row's handle.
  void SetUp() override {
    g_hNotifyWnd = 0;
    g_strPostData.clear();
  }
};

struct RequestCase {
  const char* cmdLine;
  HWND handle;
  const char* body;
};

class BuildLaunchRequestTest : public LaunchRequestTest,
                               public testing::WithParamInterface<RequestCase> {};

TEST_P(BuildLaunchRequestTest, FillsHandleAndBody) {
  const RequestCase& c = GetParam();
  BuildLaunchRequest(c.cmdLine);
  EXPECT_EQ(g_hNotifyWnd, c.handle) << c.cmdLine;
  EXPECT_EQ(g_strPostData, c.body) << c.cmdLine;
}

// The first /hwnd counts when there are two. A non-empty serial wins over a reference in either
// order, and an empty one lets the reference through. Values reach the body as written, with no
// form encoding added.
const RequestCase kRequestCases[] = {
    {"", 0, ""},
    {nullptr, 0, ""},
    {"/hwnd=1234 /serial=AB12", 1234, "serial=AB12"},
    {"/hwnd=5 /serial=AB12 /hwnd=7", 5, "serial=AB12"},
    {"/reference=R77 /hwnd=99", 99, "reference=R77"},
    {"/serial=S1 /reference=R1", 0, "serial=S1"},
    {"/reference=R1 /serial=S1", 0, "serial=S1"},
    {"/serial= /reference=R1", 0, "reference=R1"},
    {"/hwnd=abc", 0, ""},
    {"/hwnd=0", 0, ""},
    {"/hwnd=0x1F", 0, ""},
    {"/hwnd=-1", 4294967295U, ""},
    {"/hwnd= 42", 42, ""},
    {"/serial=A&B", 0, "serial=A&B"},
    {"/serial=a b+c=d%20", 0, "serial=a b+c=d%20"},
    {"/serial=\xB0\xA1\x80", 0, "serial=\xB0\xA1\x80"},
};

INSTANTIATE_TEST_SUITE_P(Table, BuildLaunchRequestTest, testing::ValuesIn(kRequestCases),
                         NamedBy<RequestCase>([](const RequestCase& c) {
                           // The null row needs a text of its own, since a name cannot be made
                           // from a null pointer.
                           return c.cmdLine != nullptr ? c.cmdLine : "null";
                         }));

// The handle is converted as "%u" converts it: launchers have written it for
// that conversion, signs and wrap-around included.
struct HandleCase {
  const char* text;
  HWND expected;
};

// A text without a number keeps the handle the caller had.
constexpr HWND kKept = 0xABCDU;

class ParseWindowHandleTest : public testing::TestWithParam<HandleCase> {};

TEST_P(ParseWindowHandleTest, ConvertsAsPercentU) {
  EXPECT_EQ(ParseWindowHandle(GetParam().text, kKept), GetParam().expected) << GetParam().text;
}

// Values wrap modulo 2^32: 9999999999 - 2 * 4294967296 = 1410065407. Conversion stops at the first
// character that is no decimal digit, so "0x1F" gives 0, and a sign without a digit right after it
// gives the fallback.
const HandleCase kHandleCases[] = {
    {"1312", 1312},
    {"0", 0},
    {"007", 7},
    {"+7", 7},
    {"-1", 4294967295U},
    {"-2", 4294967294U},
    {"-4294967295", 1},
    {" 42", 42},
    {"\t\n 9", 9},
    {"12abc", 12},
    {"0x1F", 0},
    {"0X1F", 0},
    {"1000000000", 1000000000U},
    {"4294967295", 4294967295U},
    {"4294967296", 0},
    {"4294967297", 1},
    {"9999999999", 1410065407U},
    {"", kKept},
    {" ", kKept},
    {"abc", kKept},
    {"+", kKept},
    {"-", kKept},
    {"--5", kKept},
    {"+-5", kKept},
};

INSTANTIATE_TEST_SUITE_P(Table, ParseWindowHandleTest, testing::ValuesIn(kHandleCases),
                         NamedBy<HandleCase>([](const HandleCase& c) { return c.text; }));

TEST_F(LaunchRequestTest, AnUnreadableHandleKeepsTheEarlierValue) {
  // A value other than the 0 from SetUp() shows that the handle was left alone and not overwritten
  // with 0.
  g_hNotifyWnd = 0x00400001;
  BuildLaunchRequest("/hwnd=x /serial=Z");
  EXPECT_EQ(g_hNotifyWnd, 0x00400001U);
  EXPECT_EQ(g_strPostData, "serial=Z");
}

}  // namespace

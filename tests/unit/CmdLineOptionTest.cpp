#include "CmdLineOption.h"

#include <gtest/gtest.h>

#include <string>

#include "CaseNames.h"

namespace {

struct OptionCase {
  const char* cmdLine;
  const char* name;
  const char* expected;
};

std::ostream& operator<<(std::ostream& os, const OptionCase& c) {
  return os << "[" << (c.cmdLine != nullptr ? c.cmdLine : "(null)") << "] "
            << (c.name != nullptr ? c.name : "(null)");
}

class CmdLineOptionTest : public testing::TestWithParam<OptionCase> {};

TEST_P(CmdLineOptionTest, FindsTheValue) {
  const OptionCase& c = GetParam();
  std::string value = "left over from an earlier call";
  GetCmdLineOption(c.cmdLine, c.name, value);
  EXPECT_EQ(value, c.expected);
}

const OptionCase kCases[] = {
    // No text, no name, no option.
    {nullptr, "serial", ""},
    {"", "serial", ""},
    {"/serial=ABC", nullptr, ""},
    {"/=x", nullptr, "x"},
    {"/hwnd=5", "serial", ""},
    // One trailing space goes, and only one, and only a space.
    {"/serial=ABC /hwnd=5", "serial", "ABC"},
    {"/serial=ABC /hwnd=5", "hwnd", "5"},
    {"/serial=ABC  /hwnd=5", "serial", "ABC "},
    {"/serial=ABC\t/hwnd=5", "serial", "ABC\t"},
    {"/serial=\"ABC\" /hwnd=5", "serial", "\"ABC\""},
    {"/serial=ABC ", "serial", "ABC"},
    // Values keep blanks and slashes that start no marker.
    {"/serial=A B C", "serial", "A B C"},
    {"/serial=a/b /hwnd=1", "serial", "a/b"},
    {"/serial=a/ /b", "serial", "a/ /b"},
    // Empty values.
    {"/serial=", "serial", ""},
    {"/serial= /hwnd=5", "serial", ""},
    {"/serial=/hwnd=5", "serial", ""},
    {"/serial=/hwnd=5", "hwnd", "5"},
    // Order of options does not matter; the first occurrence wins.
    {"/serial=ABC /reference=XYZ", "reference", "XYZ"},
    {"/reference=XYZ /serial=ABC", "serial", "ABC"},
    {"/reference=XYZ /serial=ABC", "reference", "XYZ"},
    {"/serial=1 /serial=2", "serial", "1"},
    // Every marker ends a value, also glued on and inside another value.
    {"/title=x/y=2", "title", "x"},
    {"/title=a/hwnd=7", "hwnd", "7"},
    {"/serial=S/x=1", "serial", "S"},
    {"/serial=S/cx=1", "serial", "S"},
    {"/serial=S/cy=1", "serial", "S"},
    {"/serial=S/url=u", "serial", "S"},
    {"/serial=S/lock=1", "serial", "S"},
    {"/serial=S/title=t", "serial", "S"},
    {"/serial=S/reference=R", "serial", "S"},
    // Markers that are cut short by the end of the text, or misspelt, are value.
    {"/serial=S/x", "serial", "S/x"},
    {"/serial=S/refer", "serial", "S/refer"},
    {"/serial=S/X=1", "serial", "S/X=1"},
    {"/serial=S/z=1", "serial", "S/z=1"},
    // Case-sensitive, and the "=" belongs to the key.
    {"/Serial=ABC", "serial", ""},
    {"/serial ABC", "serial", ""},
    {"/serial", "serial", ""},
    // The key is found anywhere a "/" starts it, also without a blank before it.
    {"x/serial=ABC", "serial", "ABC"},
    {"//serial=ABC", "serial", "ABC"},
    // An option that is no end marker is still found, and its value runs on.
    {"/other=a b /more=c", "other", "a b /more=c"},
    // Bytes above 0x7F are copied as they stand.
    {"/serial=\xEC\x9D\xB8\xFF /hwnd=1", "serial", "\xEC\x9D\xB8\xFF"},
};

INSTANTIATE_TEST_SUITE_P(Table, CmdLineOptionTest, testing::ValuesIn(kCases),
                         NamedBy<OptionCase>([](const OptionCase& c) {
                           return std::string(c.name != nullptr ? c.name : "null") + " in " +
                                  (c.cmdLine != nullptr ? c.cmdLine : "null");
                         }));

}  // namespace

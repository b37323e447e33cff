// The model checked once against the examples that the launch rules give
// themselves, in the launcher guide: if the model misread a rule, every test
// that uses it would check the program against the misreading.
#include "LaunchRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "CaseNames.h"

namespace launch_rules {
namespace {

// An option that is absent and one that is present without a value both expect the empty text, so
// the table cannot tell them apart.
struct OptionExample {
  const char* text;
  const char* name;
  const char* value;
};

class OptionRulesTest : public testing::TestWithParam<OptionExample> {};

TEST_P(OptionRulesTest, GiveTheExamplesValue) {
  EXPECT_EQ(OptionValue(GetParam().text, GetParam().name), GetParam().value);
}

// A value runs from just after its marker, /NAME=, to the next known marker or the end of the
// text, and loses one space before that marker. So "/serial=ABC  /hwnd=5", with two spaces, gives
// "ABC " with one left, while a tab stays. The first of two equal options wins, names match by
// case, and quotes are ordinary characters.
const OptionExample kOptionExamples[] = {
    {"", "serial", ""},
    {"/serial=ABC /hwnd=5", "serial", "ABC"},
    {"/serial=ABC /hwnd=5", "hwnd", "5"},
    {"/serial=ABC  /hwnd=5", "serial", "ABC "},
    {"/serial=A B C", "serial", "A B C"},
    {"/serial=", "serial", ""},
    {"/serial= /hwnd=5", "serial", ""},
    {"/serial=/hwnd=5", "serial", ""},
    {"/serial=/hwnd=5", "hwnd", "5"},
    {"/serial=ABC /reference=XYZ", "reference", "XYZ"},
    {"/reference=XYZ /serial=ABC", "serial", "ABC"},
    {"/serial=a/b /hwnd=1", "serial", "a/b"},
    {"/title=x/y=2", "title", "x"},
    {"/serial=1 /serial=2", "serial", "1"},
    {"/Serial=ABC", "serial", ""},
    {"/serial ABC", "serial", ""},
    {"/serial=\"ABC\" /hwnd=5", "serial", "\"ABC\""},
    {"/serial=ABC\t/hwnd=5", "serial", "ABC\t"},
    {"/title=a/hwnd=7", "hwnd", "7"},
    // Every marker ends a value, glued on or not.
    {"/serial=S/x=1", "serial", "S"},
    {"/serial=S/y=1", "serial", "S"},
    {"/serial=S/cx=1", "serial", "S"},
    {"/serial=S/cy=1", "serial", "S"},
    {"/serial=S/url=u", "serial", "S"},
    {"/serial=S/lock=1", "serial", "S"},
    {"/serial=S /hwnd=1", "serial", "S"},
    {"/serial=S/title=t", "serial", "S"},
    {"/reference=R/serial=S", "reference", "R"},
    {"/serial=S/reference=R", "serial", "S"},
    // An option of no launcher's is no marker.
    {"/serial=S/z=1", "serial", "S/z=1"},
};

// The option's name goes in beside the text because some texts appear twice, asked once for serial
// and once for hwnd, and GoogleTest needs a different name for each case.
INSTANTIATE_TEST_SUITE_P(Examples, OptionRulesTest, testing::ValuesIn(kOptionExamples),
                         NamedBy<OptionExample>([](const OptionExample& e) {
                           return std::string(e.name) + " in " + e.text;
                         }));

// An empty optional means that no number could be read, which is kept apart from a zero that was
// read: "abc" gives nothing, but "0" and "0x1F" give 0.
struct HandleExample {
  const char* text;
  std::optional<std::uint32_t> handle;
};

class HandleRulesTest : public testing::TestWithParam<HandleExample> {};

TEST_P(HandleRulesTest, ConvertAsTheCLibrarysPercentU) {
  EXPECT_EQ(HandleOf(GetParam().text), GetParam().handle);
}

// The number is read in decimal as 64 bits unsigned, then cut to its low 32 bits. So 4294967297,
// which is 2^32 + 1, gives 1, and "-1" wraps to all ones. From 2^64 on, with either sign, the
// reading sticks at the 64-bit maximum, whose low half is 4294967295.
const HandleExample kHandleExamples[] = {
    {"1312", 1312},
    {"0", 0},
    {" 42", 42},
    {"+7", 7},
    {"-1", 4294967295U},
    {"0x1F", 0},
    {"12abc", 12},
    {"4294967296", 0},
    {"4294967297", 1},
    {"18446744073709551615", 4294967295U},
    {"-18446744073709551615", 1},
    {"18446744073709551616", 4294967295U},
    {"-18446744073709551616", 4294967295U},
    {"", std::nullopt},
    {"abc", std::nullopt},
    {"-", std::nullopt},
    {"+-5", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Examples, HandleRulesTest, testing::ValuesIn(kHandleExamples),
                         NamedBy<HandleExample>([](const HandleExample& e) { return e.text; }));

struct RequestExample {
  const char* text;
  Request request;
};

class RequestRulesTest : public testing::TestWithParam<RequestExample> {};

TEST_P(RequestRulesTest, GiveTheExamplesHandleAndBody) {
  const Request request = RequestOf(GetParam().text);
  EXPECT_EQ(request.handle, GetParam().request.handle);
  EXPECT_EQ(request.body, GetParam().request.body);
}

// The body holds a single option: serial if it has a value, wherever it stands, else reference,
// else nothing. The handle falls back to 0 when hwnd is absent or, as in "/hwnd=abc", holds no
// number.
const RequestExample kRequestExamples[] = {
    {"", {0, ""}},
    {"/hwnd=1312 /serial=AB12CD", {1312, "serial=AB12CD"}},
    {"/hwnd=1312 /reference=R77", {1312, "reference=R77"}},
    {"/hwnd=1234 /serial=AB12", {1234, "serial=AB12"}},
    {"/reference=R77 /hwnd=99", {99, "reference=R77"}},
    {"/serial=S1 /reference=R1", {0, "serial=S1"}},
    {"/reference=R1 /serial=S1", {0, "serial=S1"}},
    {"/serial= /reference=R1", {0, "reference=R1"}},
    {"/hwnd=abc", {0, ""}},
    {"/hwnd=-1", {4294967295U, ""}},
    {"/hwnd= 42", {42, ""}},
    {"/serial=A&B", {0, "serial=A&B"}},
    {"/serial=AB CD /hwnd=7", {7, "serial=AB CD"}},
};

INSTANTIATE_TEST_SUITE_P(Examples, RequestRulesTest, testing::ValuesIn(kRequestExamples),
                         NamedBy<RequestExample>([](const RequestExample& e) { return e.text; }));

}  // namespace
}  // namespace launch_rules

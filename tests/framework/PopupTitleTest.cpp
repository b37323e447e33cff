/*
 * Checks the title made for a popup from its page's title and address. Each row converts both from
 * UTF-8, calls PopupTitleOf and compares the text. The path and query of the address, including a
 * serial number in it, must not show up in the result.
 */
#include "PopupTitle.h"

#include <gtest/gtest.h>

#include <QString>
#include <QUrl>
#include <ostream>
#include <string>

namespace {

struct TitleCase {
  const char* name;
  const char* pageTitle;
  const char* pageUrl;
  const char* shown;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class PopupTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(PopupTitleTest, ShowsThePageTitleAndHostOnly) {
  EXPECT_EQ(PopupTitleOf(QString::fromUtf8(GetParam().pageTitle),
                         QUrl(QString::fromUtf8(GetParam().pageUrl)))
                .toStdString(),
            GetParam().shown);
}

// A title that merely repeats the address, with or without its scheme, is dropped and the host
// stands alone; one naming a different path is kept. With neither title nor host the result is a
// single blank, not an empty string.
const TitleCase kTitleCases[] = {
    {"TitleAndHost", "카드 결제", "https://pg.example.co.kr/pay/card.jsp?serial=AB12CD",
     "카드 결제 - pg.example.co.kr"},
    {"BlanksInTheTitleCollapse", "  카드\n결제 ", "https://pg.example.co.kr/",
     "카드 결제 - pg.example.co.kr"},
    {"NoTitle", "", "https://pg.example.co.kr/pay/card.jsp?serial=AB12CD", "pg.example.co.kr"},
    {"TheAddressForATitle", "https://pg.example.co.kr/pay/card.jsp?serial=AB12CD",
     "https://pg.example.co.kr/pay/card.jsp?serial=AB12CD", "pg.example.co.kr"},
    {"TheAddressWithoutSchemeForATitle", "pg.example.co.kr/pay/card.jsp?serial=AB12CD",
     "https://pg.example.co.kr/pay/card.jsp?serial=AB12CD", "pg.example.co.kr"},
    {"ATitleNamingAnotherPlace", "pg.example.co.kr/help", "https://pg.example.co.kr/pay",
     "pg.example.co.kr/help - pg.example.co.kr"},
    {"APageWithoutHost", "안내", "about:blank", "안내"},
    {"NothingYet", "", "", " "},
};
INSTANTIATE_TEST_SUITE_P(Table, PopupTitleTest, testing::ValuesIn(kTitleCases),
                         [](const testing::TestParamInfo<TitleCase>& testCase) {
                           // Returned unchanged, so row names must be unique and free of blanks.
                           return std::string(testCase.param.name);
                         });

}  // namespace

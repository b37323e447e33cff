#include "NavigationRequest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NavigationRequest, TheAddressIsFixedButForTheHost) {
  EXPECT_EQ(std::string(kBillingGuideUrl),
            "https://" QUORVEL_BILLING_HOST ":443/cert/k_new/cert_guide.jsp");
}

TEST(NavigationRequest, AFormBodyMakesAPostWithExactlyOneHeaderLine) {
  const NavigationRequest request = MakeBillingGuideRequest("serial=AB12CD");
  EXPECT_EQ(request.url, kBillingGuideUrl);
  EXPECT_EQ(request.headers, "Content-Type: application/x-www-form-urlencoded\r\n");
  EXPECT_EQ(request.postData, "serial=AB12CD");
  EXPECT_EQ(request.postData.size(), 13U);
}

TEST(NavigationRequest, TheBodyKeepsEveryByte) {
  using namespace std::string_literals;
  const std::string body = "serial=a\0b\xFF \r\n"s;
  ASSERT_EQ(body.size(), 14U);
  EXPECT_EQ(MakeBillingGuideRequest(body).postData, body);
}

TEST(NavigationRequest, NoBodyMakesAPlainRequest) {
  const NavigationRequest request = MakeBillingGuideRequest("");
  EXPECT_EQ(request.url, kBillingGuideUrl);
  EXPECT_TRUE(request.headers.empty());
  EXPECT_TRUE(request.postData.empty());
}

}  // namespace

#include "NavigationRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The parts of an absolute URL as a browser splits it: scheme, user
// information, host, port, path, and query and fragment together.
struct UrlParts {
  std::string scheme;
  std::string userInfo;
  std::string host;
  std::string port;
  std::string path;
  std::string queryAndFragment;
  bool operator==(const UrlParts&) const = default;
};

UrlParts SplitUrl(std::string_view url) {
  UrlParts parts;
  const std::size_t schemeEnd = url.find("://");
  parts.scheme = url.substr(0, schemeEnd);
  url.remove_prefix(schemeEnd == std::string_view::npos ? url.size() : schemeEnd + 3);
  const std::size_t pathStart = std::min(url.find_first_of("/?#"), url.size());
  std::string_view authority = url.substr(0, pathStart);
  url.remove_prefix(pathStart);
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    parts.userInfo = authority.substr(0, at);
    authority.remove_prefix(at + 1);
  }
  const std::size_t colon = authority.rfind(':');
  parts.host = authority.substr(0, colon);
  parts.port = colon == std::string_view::npos ? "" : authority.substr(colon + 1);
  const std::size_t pathEnd = std::min(url.find_first_of("?#"), url.size());
  parts.path = url.substr(0, pathEnd);
  parts.queryAndFragment = url.substr(pathEnd);
  return parts;
}

// The host is the build's setting and nothing else of the address moves: the
// explicit port stays, the path is the guide page's, and no user name, query
// or fragment creeps in.
TEST(NavigationRequest, TheAddressIsTheGuidePageOnTheConfiguredHost) {
  EXPECT_EQ(SplitUrl(kBillingGuideUrl),
            (UrlParts{"https", "", QUORVEL_BILLING_HOST, "443", "/cert/k_new/cert_guide.jsp", ""}));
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

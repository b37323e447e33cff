#include "NavigationRequest.h"

// QUORVEL_BILLING_HOST is the deployer's setting; the build accepts only a
// plain host name for it, so scheme, port and path stay as written here.
const char kBillingGuideUrl[] = "https://" QUORVEL_BILLING_HOST ":443/cert/k_new/cert_guide.jsp";

const char kFormContentTypeHeader[] = "Content-Type: application/x-www-form-urlencoded\r\n";

NavigationRequest MakeBillingGuideRequest(const std::string& body) {
  NavigationRequest request;
  request.url = kBillingGuideUrl;
  if (!body.empty()) {
    request.headers = kFormContentTypeHeader;
    request.postData = body;
  }
  return request;
}

#pragma once

#include <string>

// The payment guide page on the certificate authority's billing server.
extern const char kBillingGuideUrl[];

// The one header line that goes with a form body.
extern const char kFormContentTypeHeader[];

// A request for the browser to carry out as it stands.
struct NavigationRequest {
  std::string url;
  std::string headers;   // "Name: value" CR LF lines; empty: none
  std::string postData;  // exactly the bytes to send; empty: a plain request
};

// The request for the payment guide page: a POST of `body` as a form when it
// is not empty, a plain request for the page otherwise.
NavigationRequest MakeBillingGuideRequest(const std::string& body);

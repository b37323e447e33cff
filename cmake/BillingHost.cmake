# The billing server's host name is the deployer's setting.
include(${CMAKE_CURRENT_LIST_DIR}/BillingHostCheck.cmake)
set(QUORVEL_BILLING_HOST "billing.quorvel.example" CACHE STRING
    "Host name of the certificate authority's billing server")
quorvel_check_billing_host("${QUORVEL_BILLING_HOST}")

# Runs the configure-time check on one host name: cmake -DHOST=... -P <this>
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/BillingHostCheck.cmake)
quorvel_check_billing_host("${HOST}")

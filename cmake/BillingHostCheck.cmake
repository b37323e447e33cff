# Only a plain DNS name or an IPv4 literal is accepted as the billing host, so
# the setting can change the host and nothing else: not the scheme, the port
# or the path of the payment page.
function(quorvel_check_billing_host host)
  set(label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
  string(LENGTH "${host}" length)
  if(NOT host MATCHES "^${label}(\\.${label})*$" OR length GREATER 253)
    message(FATAL_ERROR
      "QUORVEL_BILLING_HOST='${host}' is not a plain host name: use letters, "
      "digits, hyphens and dots only (for example billing.example.org or "
      "192.0.2.10), without scheme, port, path or user.")
  endif()
endfunction()

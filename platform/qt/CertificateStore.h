#pragma once

#include <functional>

// The load that opens the user's certificate store (the NSS database in
// ~/.pki/nssdb) as the browser engine opens it: read and write, through the
// certificate library the engine uses. Otherwise the engine opens the store
// at its first certificate check, on the page's way to the server, and loads
// the library's modules there: the request then reaches the server 10 to 12
// ms later from a warm cache, 16 to 20 from a cold one. Opened ahead, the
// engine finds the store open and uses it as it is.
//
// Call on the application's thread, which the library's runtime (NSPR) takes
// for the program's main thread when it starts there, as the engine would
// start it. Returns no load when the store is not there: the engine then makes
// it itself, as on a first run.
std::function<void()> CertificateStoreLoad();

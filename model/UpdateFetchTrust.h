#pragma once
// How the update fetch trusts a server's certificate when no certificate is
// given: the platform's own roots (one implementation per platform).
#include <openssl/ssl.h>

namespace corvale {

// Makes Ctx verify servers against the system's trusted roots. The fetch sets
// each connection's application data (SSL_set_app_data) to the expected host
// name as a const std::string, for implementations that check the name
// themselves. False when the system's roots cannot be used.
bool UseSystemTrust(SSL_CTX *Ctx);

} // namespace corvale

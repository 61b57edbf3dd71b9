#pragma once
// How the update fetch decides to trust a server (one implementation per
// platform).
#include <openssl/ssl.h>

#include <string>

namespace corvale {

// Makes Ctx verify each server's certificate chain and name: against the
// certificates in AnchorsPem alone when it holds any, otherwise against the
// system's trusted roots. The fetch sets each connection's application data
// (SSL_set_app_data) to the expected host name, a std::string, for
// implementations that check the name themselves. False when no trust can be
// set up; the fetch then fails.
bool SetUpTrust(SSL_CTX *Ctx, const std::string &AnchorsPem);

} // namespace corvale

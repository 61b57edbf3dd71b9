// OpenSSL's own configured certificate locations, as the system's packages
// keep them up to date.
#include "model/UpdateFetchTrust.h"

namespace corvale {

bool UseSystemTrust(SSL_CTX *Ctx) { return SSL_CTX_set_default_verify_paths(Ctx) == 1; }

} // namespace corvale

// OpenSSL verifies: by default against its configured certificate locations,
// which the system's packages keep up to date.
#include "model/UpdateFetchTrust.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace corvale {

namespace {

struct TFreeBio {
    void operator()(BIO *p) const { BIO_free(p); }
};
struct TFreeX509 {
    void operator()(X509 *p) const { X509_free(p); }
};

} // namespace

bool SetUpTrust(SSL_CTX *Ctx, const std::string &AnchorsPem)
{
    if (AnchorsPem.empty())
        return SSL_CTX_set_default_verify_paths(Ctx) == 1;
    std::unique_ptr<BIO, TFreeBio> bio(
        BIO_new_mem_buf(AnchorsPem.data(), static_cast<int>(AnchorsPem.size())));
    if (!bio)
        return false;
    X509_STORE *store = SSL_CTX_get_cert_store(Ctx);
    int added = 0;
    while (std::unique_ptr<X509, TFreeX509> cert{PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)}) {
        if (X509_STORE_add_cert(store, cert.get()) == 1)
            ++added;
    }
    ERR_clear_error(); // the end of the text reads as an error
    return added > 0;
}

} // namespace corvale

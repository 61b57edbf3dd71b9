// Windows decides whether it trusts a server: the chain the server sent goes
// to CryptoAPI with the SSL policy, so the user's and the administrator's
// root stores, the disallowed list and the on-demand download of roots all
// apply, exactly as for the system's own programs. OpenSSL's verification,
// which knows no Windows store, is replaced. Given anchors become the only
// roots of a private chain engine, so they are checked the same way.
#include <windows.h>
#include <wincrypt.h>

#include "model/UpdateFetchTrust.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <string>
#include <vector>

namespace corvale {

namespace {

std::vector<unsigned char> Der(X509 *Cert)
{
    int n = i2d_X509(Cert, nullptr);
    if (n <= 0)
        return {};
    std::vector<unsigned char> der(static_cast<std::size_t>(n));
    unsigned char *p = der.data();
    if (i2d_X509(Cert, &p) != n)
        return {};
    return der;
}

bool AddToStore(HCERTSTORE Store, X509 *Cert)
{
    std::vector<unsigned char> der = Der(Cert);
    return !der.empty() && CertAddEncodedCertificateToStore(Store, X509_ASN_ENCODING, der.data(),
                                                            static_cast<DWORD>(der.size()),
                                                            CERT_STORE_ADD_USE_EXISTING, nullptr);
}

HCERTSTORE NewMemoryStore()
{
    return CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, CERT_STORE_CREATE_NEW_FLAG, nullptr);
}

// The anchors' store lives as long as the OpenSSL context it belongs to.
void FreeAnchors(void *, void *Store, CRYPTO_EX_DATA *, int, long, void *)
{
    if (Store)
        CertCloseStore(static_cast<HCERTSTORE>(Store), 0);
}

int AnchorsIndex()
{
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, FreeAnchors);
    return index;
}

// A chain engine whose only roots are Anchors; the system's engine when none.
HCERTCHAINENGINE EngineFor(HCERTSTORE Anchors, bool &Failed)
{
    Failed = false;
    if (!Anchors)
        return nullptr;
    CERT_CHAIN_ENGINE_CONFIG config{};
    config.cbSize = sizeof config;
    config.hExclusiveRoot = Anchors;
    HCERTCHAINENGINE engine = nullptr;
    if (!CertCreateCertificateChainEngine(&config, &engine) || !engine)
        Failed = true;
    return engine;
}

bool ChainIsTrusted(X509_STORE_CTX *Store, HCERTSTORE Anchors, const std::string &Host)
{
    std::vector<unsigned char> leafDer = Der(X509_STORE_CTX_get0_cert(Store));
    if (leafDer.empty() || Host.empty())
        return false;
    PCCERT_CONTEXT leaf = CertCreateCertificateContext(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING,
                                                       leafDer.data(), static_cast<DWORD>(leafDer.size()));
    if (!leaf)
        return false;
    // The intermediates the server sent, for building the chain.
    HCERTSTORE sent = NewMemoryStore();
    if (STACK_OF(X509) *chain = X509_STORE_CTX_get0_untrusted(Store); chain && sent) {
        for (int i = 0; i < sk_X509_num(chain); ++i)
            AddToStore(sent, sk_X509_value(chain, i));
    }
    bool engineFailed = false;
    HCERTCHAINENGINE engine = EngineFor(Anchors, engineFailed);
    char serverAuth[] = szOID_PKIX_KP_SERVER_AUTH;
    LPSTR usages[] = {serverAuth};
    CERT_CHAIN_PARA para{};
    para.cbSize = sizeof para;
    para.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
    para.RequestedUsage.Usage.cUsageIdentifier = 1;
    para.RequestedUsage.Usage.rgpszUsageIdentifier = usages;
    PCCERT_CHAIN_CONTEXT built = nullptr;
    bool trusted = false;
    if (!engineFailed && CertGetCertificateChain(engine, leaf, nullptr, sent, &para, 0, nullptr, &built) &&
        built) {
        std::wstring name(Host.begin(), Host.end()); // host names are ASCII
        SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
        ssl.cbSize = sizeof ssl;
        ssl.dwAuthType = AUTHTYPE_SERVER;
        ssl.pwszServerName = name.data();
        CERT_CHAIN_POLICY_PARA policy{};
        policy.cbSize = sizeof policy;
        policy.pvExtraPolicyPara = &ssl;
        CERT_CHAIN_POLICY_STATUS status{};
        status.cbSize = sizeof status;
        // The chain's own verdict as well as the policy's: not every
        // implementation of the policy refuses a chain that stops short of a
        // root. No revocation was asked for, so no error is excused.
        trusted = built->TrustStatus.dwErrorStatus == CERT_TRUST_NO_ERROR &&
                  CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, built, &policy, &status) &&
                  status.dwError == 0;
        CertFreeCertificateChain(built);
    }
    if (engine)
        CertFreeCertificateChainEngine(engine);
    if (sent)
        CertCloseStore(sent, 0);
    CertFreeCertificateContext(leaf);
    return trusted;
}

int VerifyWithWindows(X509_STORE_CTX *Store, void *)
{
    auto *ssl = static_cast<SSL *>(X509_STORE_CTX_get_ex_data(Store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto *host = ssl ? static_cast<const std::string *>(SSL_get_app_data(ssl)) : nullptr;
    auto anchors =
        ssl ? static_cast<HCERTSTORE>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), AnchorsIndex())) : nullptr;
    if (host && ChainIsTrusted(Store, anchors, *host))
        return 1;
    X509_STORE_CTX_set_error(Store, X509_V_ERR_CERT_UNTRUSTED);
    return 0;
}

// The certificates of Pem in a new memory store; none when it holds none.
HCERTSTORE ReadAnchors(const std::string &Pem)
{
    BIO *bio = BIO_new_mem_buf(Pem.data(), static_cast<int>(Pem.size()));
    HCERTSTORE store = bio ? NewMemoryStore() : nullptr;
    int added = 0;
    while (store) {
        X509 *cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        if (!cert)
            break;
        added += AddToStore(store, cert) ? 1 : 0;
        X509_free(cert);
    }
    ERR_clear_error(); // the end of the text reads as an error
    BIO_free(bio);
    if (store && added == 0) {
        CertCloseStore(store, 0);
        store = nullptr;
    }
    return store;
}

} // namespace

bool SetUpTrust(SSL_CTX *Ctx, const std::string &AnchorsPem)
{
    if (AnchorsIndex() < 0)
        return false;
    if (!AnchorsPem.empty()) {
        HCERTSTORE anchors = ReadAnchors(AnchorsPem);
        if (!anchors)
            return false;
        if (SSL_CTX_set_ex_data(Ctx, AnchorsIndex(), anchors) != 1) {
            CertCloseStore(anchors, 0);
            return false;
        }
    }
    SSL_CTX_set_cert_verify_callback(Ctx, VerifyWithWindows, nullptr);
    return true;
}

} // namespace corvale

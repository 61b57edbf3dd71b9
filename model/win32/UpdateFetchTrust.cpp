// Windows decides whether it trusts a server: the chain goes to CryptoAPI with
// the SSL policy, so the user's and the administrator's root stores, the
// disallowed list and the on-demand download of roots all apply, exactly as
// for the system's own programs. OpenSSL's own verification, which knows no
// Windows store, is replaced for this connection.
#include <windows.h>
#include <wincrypt.h>

#include "model/UpdateFetchTrust.h"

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

bool ChainIsTrusted(X509_STORE_CTX *Store, const std::string &Host)
{
    std::vector<unsigned char> leafDer = Der(X509_STORE_CTX_get0_cert(Store));
    if (leafDer.empty() || Host.empty())
        return false;
    PCCERT_CONTEXT leaf = CertCreateCertificateContext(X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, leafDer.data(),
                                                       static_cast<DWORD>(leafDer.size()));
    if (!leaf)
        return false;
    // The intermediates the server sent, for building the chain.
    HCERTSTORE sent = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, CERT_STORE_CREATE_NEW_FLAG, nullptr);
    if (STACK_OF(X509) *chain = X509_STORE_CTX_get0_untrusted(Store); chain && sent) {
        for (int i = 0; i < sk_X509_num(chain); ++i) {
            std::vector<unsigned char> der = Der(sk_X509_value(chain, i));
            if (!der.empty())
                CertAddEncodedCertificateToStore(sent, X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()),
                                                 CERT_STORE_ADD_USE_EXISTING, nullptr);
        }
    }
    char serverAuth[] = szOID_PKIX_KP_SERVER_AUTH;
    LPSTR usages[] = {serverAuth};
    CERT_CHAIN_PARA para{};
    para.cbSize = sizeof para;
    para.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
    para.RequestedUsage.Usage.cUsageIdentifier = 1;
    para.RequestedUsage.Usage.rgpszUsageIdentifier = usages;
    PCCERT_CHAIN_CONTEXT built = nullptr;
    bool trusted = false;
    if (CertGetCertificateChain(nullptr, leaf, nullptr, sent, &para, 0, nullptr, &built) && built) {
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
        trusted = CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, built, &policy, &status) &&
                  status.dwError == 0;
        CertFreeCertificateChain(built);
    }
    if (sent)
        CertCloseStore(sent, 0);
    CertFreeCertificateContext(leaf);
    return trusted;
}

int VerifyWithWindows(X509_STORE_CTX *Store, void *)
{
    auto *ssl = static_cast<SSL *>(X509_STORE_CTX_get_ex_data(Store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto *host = ssl ? static_cast<const std::string *>(SSL_get_app_data(ssl)) : nullptr;
    if (host && ChainIsTrusted(Store, *host))
        return 1;
    X509_STORE_CTX_set_error(Store, X509_V_ERR_CERT_UNTRUSTED);
    return 0;
}

} // namespace

bool UseSystemTrust(SSL_CTX *Ctx)
{
    SSL_CTX_set_cert_verify_callback(Ctx, VerifyWithWindows, nullptr);
    return true;
}

} // namespace corvale

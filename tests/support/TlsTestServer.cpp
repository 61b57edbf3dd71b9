/*
 * Runs a small TLS server on the loopback address, so a client can be tested against scripted
 * replies, stalls and broken handshakes. The constructor makes a self-signed certificate, binds a
 * port chosen by the system and starts one thread in Serve, which accepts clients and passes them
 * to Answer one at a time. Answer reads a request, logs it under FLock and sends what the script
 * returns. The destructor raises FStop, which the waiting loops poll, and joins the thread before
 * releasing the listener and context that it uses.
 */
#include "support/TlsTestServer.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
using TRawSocket = SOCKET;
static void CloseRaw(TRawSocket s) { closesocket(s); }
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
using TRawSocket = int;
static void CloseRaw(TRawSocket s) { ::close(s); }
#endif

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <stdexcept>

namespace corvale::test {

namespace {

// However a test goes, its server is gone after this long.
constexpr auto MaxLifetime = std::chrono::seconds(60);

// Can be called repeatedly: the static initializer runs WSAStartup once per process, and ignoring
// SIGPIPE again changes nothing.
void StartSockets()
{
#ifdef _WIN32
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
#else
    // A client that gives up mid-reply must not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

TRawSocket Raw(std::intptr_t s) { return static_cast<TRawSocket>(s); }

void Check(bool Ok, const char *What)
{
    if (!Ok)
        throw std::runtime_error(std::string("test server: ") + What);
}

// Waits up to Ms for a socket to become readable.
bool Readable(TRawSocket s, int Ms)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 us. The first
    // argument of select must be the highest descriptor plus one, though Windows ignores it.
    timeval tv{Ms / 1000, (Ms % 1000) * 1000};
    return select(static_cast<int>(s) + 1, &set, nullptr, nullptr, &tv) > 0;
}

// Plain owning pointers with no destructor: whoever receives one from Issue must pass it to Free.
struct TIssued {
    EVP_PKEY *Key = nullptr;
    X509 *Cert = nullptr;
};

// A new key and its self-signed certificate for Subject with the given
// extensions.
TIssued Issue(const std::string &Subject, const std::vector<std::pair<int, std::string>> &Extensions,
              long Serial)
{
    TIssued made;
    made.Key = EVP_EC_gen("P-256");
    Check(made.Key != nullptr, "key");
    X509 *cert = made.Cert = X509_new();
    Check(cert != nullptr, "certificate");
    // The field counts from zero, so 2 means X.509 version 3, the version that permits extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), Serial);
    // Starting an hour in the past tolerates a small clock difference; the certificate expires a
    // day from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, made.Key);
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>(Subject.c_str()), -1, -1, 0);
    // Issuer equals subject because the certificate is self-signed; the extension context below
    // names it in both roles for the same reason.
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    for (const auto &[nid, value] : Extensions) {
        X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value.c_str());
        Check(ext != nullptr, "extension");
        // X509_add_ext stores a copy, so the original still has to be freed.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above.
    Check(X509_sign(cert, made.Key, EVP_sha256()) > 0, "signature");
    return made;
}

void Free(TIssued &Issued)
{
    X509_free(Issued.Cert);
    EVP_PKEY_free(Issued.Key);
    Issued = {};
}

} // namespace

TTlsTestServer::TTlsTestServer(std::vector<std::string> Names, TScript Script, TServerMode Mode)
    : FScript(std::move(Script)), FMode(Mode)
{
    StartSockets();
    std::string san;
    for (const auto &n : Names)
        san += "DNS:" + n + ",";
    san += "IP:127.0.0.1";
    SSL_CTX *ctx = SSL_CTX_new(TLS_server_method());
    Check(ctx != nullptr, "context");
    FCtx = ctx;
    TIssued leaf = Issue(Names.front(),
                         {{NID_subject_alt_name, san},
                          {NID_basic_constraints, "critical,CA:TRUE"},
                          {NID_key_usage, "critical,digitalSignature,keyCertSign"},
                          {NID_ext_key_usage, "serverAuth"}},
                         1);
    Check(SSL_CTX_use_certificate(ctx, leaf.Cert) == 1 && SSL_CTX_use_PrivateKey(ctx, leaf.Key) == 1,
          "context");
    // The context holds its own references to the certificate and key, so these can be released
    // now.
    Free(leaf);

    TRawSocket s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    Check(s != static_cast<TRawSocket>(-1), "socket");
    FListener = static_cast<std::intptr_t>(s);
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which keeps parallel test runs from colliding;
    // getsockname then reads back the choice.
    in.sin_port = 0;
    Check(bind(s, reinterpret_cast<sockaddr *>(&in), sizeof in) == 0, "bind");
    Check(listen(s, 8) == 0, "listen");
    socklen_t len = sizeof in;
    Check(getsockname(s, reinterpret_cast<sockaddr *>(&in), &len) == 0, "port");
    FPort = ntohs(in.sin_port);
    // Started last, because Serve uses the listener and context at once. The socket is already
    // listening, so a client may connect as soon as the constructor returns.
    FThread = std::thread([this] { Serve(); });
}

TTlsTestServer::~TTlsTestServer()
{
    FStop = true;
    if (FThread.joinable())
        FThread.join();
    CloseRaw(Raw(FListener));
    SSL_CTX_free(static_cast<SSL_CTX *>(FCtx));
}

std::vector<std::string> TTlsTestServer::Requests() const
{
    std::lock_guard<std::mutex> guard(FLock);
    return FRequests;
}

bool TTlsTestServer::Stopping() const { return FStop; }

void TTlsTestServer::Serve()
{
    auto end = std::chrono::steady_clock::now() + MaxLifetime;
    int index = 0;
    while (!Stopping() && std::chrono::steady_clock::now() < end) {
        // The short wait lets the loop notice FStop or the end of its lifetime within about 20 ms
        // when no client comes.
        if (!Readable(Raw(FListener), 20))
            continue;
        TRawSocket client = accept(Raw(FListener), nullptr, nullptr);
        if (client == static_cast<TRawSocket>(-1))
            continue;
        Answer(static_cast<std::intptr_t>(client), index++);
        // SSL_set_fd does not hand over ownership of the socket, so it is closed here on every
        // path out of Answer. FAnswered therefore also counts clients whose handshake failed.
        CloseRaw(client);
        ++FAnswered;
    }
}

void TTlsTestServer::Answer(std::intptr_t Client, int Index)
{
    TRawSocket c = Raw(Client);
    auto waitForStop = [&] {
        auto end = std::chrono::steady_clock::now() + MaxLifetime;
        while (!Stopping() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    if (FMode == TServerMode::StallBeforeHandshake) {
        waitForStop();
        return;
    }
    if (FMode == TServerMode::NotTls) {
        // The script is asked with an empty request and its reply goes out unencrypted; nothing is
        // added to FRequests.
        std::string reply = FScript("", Index).Reply;
        send(c, reply.data(), static_cast<int>(reply.size()), 0);
        return;
    }
    SSL *ssl = SSL_new(static_cast<SSL_CTX *>(FCtx));
    SSL_set_fd(ssl, static_cast<int>(c));
    if (SSL_accept(ssl) != 1) {
        ERR_clear_error();
        SSL_free(ssl);
        return;
    }
    std::string request;
    char buf[1024];
    // Reading ends at the blank line after the headers, at 64 KB, after 5 seconds of silence or
    // when the client closes. A partial request is still logged and given to the script.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        if (!Readable(c, 5000))
            break;
        int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0)
            break;
        request.append(buf, static_cast<std::size_t>(n));
    }
    {
        // The lock is released before the script runs, so the script may call Requests() itself.
        // Logging before replying also means that a client holding its reply can already find its
        // request there.
        std::lock_guard<std::mutex> guard(FLock);
        FRequests.push_back(request);
    }
    TServerAction action = FScript(request, Index);
    if (action.Stall) {
        waitForStop();
    } else {
        std::size_t pieces = action.Pieces < 1 ? 1 : static_cast<std::size_t>(action.Pieces);
        // Rounds up so that no more than the requested number of pieces is sent: 10 bytes in 3
        // pieces go as 4, 4 and 2.
        std::size_t step = (action.Reply.size() + pieces - 1) / pieces;
        std::size_t at = 0;
        for (; at < action.Reply.size() && !Stopping(); at += step) {
            if (action.PieceGapMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(action.PieceGapMs));
            std::size_t n = std::min(step, action.Reply.size() - at);
            if (SSL_write(ssl, action.Reply.data() + at, static_cast<int>(n)) <= 0)
                break; // the client gave up, as it may
        }
        // A failed write or a stop leaves at short of the end, so only replies written in full are
        // counted. An empty reply counts as well.
        if (at >= action.Reply.size())
            ++FDelivered;
        SSL_shutdown(ssl);
    }
    // OpenSSL's error queue belongs to the thread, and this thread serves the next client too, so
    // leftovers are dropped here.
    ERR_clear_error();
    SSL_free(ssl);
}

// Binds a system-chosen port without listening, then closes it, which yields a number where a
// connection should find no listener unless another process takes the port meanwhile.
std::uint16_t ClosedPort()
{
    StartSockets();
    TRawSocket s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr *>(&in), sizeof in);
    socklen_t len = sizeof in;
    getsockname(s, reinterpret_cast<sockaddr *>(&in), &len);
    CloseRaw(s);
    return ntohs(in.sin_port);
}

} // namespace corvale::test
